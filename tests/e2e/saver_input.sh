#!/usr/bin/env bash
# The saver as a user meets it, under the X display that DISPLAY names:
#   saver_input.sh key       `flarnex s` covers the screen; a key closes it within a second, status 0
#   saver_input.sh mouse     two mouse movements leave it running, the third closes it
#   saver_input.sh switch    another program's window taking the keyboard closes it, status 0
#   saver_input.sh nothing   `flarnex x` maps no window and ends at once
#   saver_input.sh nodisplay `flarnex s` with no display at all: one line on stderr, status 1
#   saver_input.sh background `flarnex --background` on X, where no Wayland locker can host it: no
#                            window, one line on stderr, status 1
set -u
case=${1:?which case}
[ "$case" = nodisplay ] && E2E_WITHOUT_DISPLAY=1
. "$(dirname "$0")/saver_process.sh"

# Watches for any window of the program for as long as it lives; sets `seen` when one showed.
watch_its_windows() {
  seen=
  while running; do
    [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ] && seen=yes
    sleep 0.02
  done
}

[ "$case" = nodisplay ] || screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')

case "$case" in
  key)
    "$build/flarnex" s &
    pid=$!
    win=$(wait_window) || exit 1
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "${WIDTH}x${HEIGHT}" = "$screen" ] || fail "window is ${WIDTH}x${HEIGHT}, screen is $screen"
    [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || fail "window is at $X,$Y"
    # The key comes once the show has started.
    wait_for_the_show
    xdotool key a
    expect_clean_exit "a key" 10
    ;;
  mouse)
    start_saver
    # Movements count from the show's start on.
    wait_for_the_show
    for pos in "200 200" "300 300"; do
      # shellcheck disable=SC2086
      xdotool mousemove $pos
      sleep 0.4
      running || fail "the saver ended after a movement to $pos"
    done
    xdotool mousemove 400 400
    expect_clean_exit "the third movement" 20
    ;;
  switch)
    start_saver
    wait_for_the_show
    xmessage -name flarnex-other "another program" &
    others+=($!)
    other_window() { win=$(xdotool search --onlyvisible --name '^flarnex-other$' 2>/dev/null | head -n 1); [ -n "$win" ]; }
    wait_for other_window || fail "the other program's window did not appear"
    # A window that appears without the keyboard is no reason to end; the saver has had the time
    # to take it in when it still runs half a second later.
    sleep 0.5
    running || fail "the saver ended when another window appeared"
    xdotool windowfocus "$win"
    expect_clean_exit "another program's window" 20
    ;;
  nothing)
    start=$(date +%s%N)
    "$build/flarnex" x 2>"$home/stderr" &
    pid=$!
    watch_its_windows
    expect_clean_exit "flarnex x" 1
    elapsed=$((($(date +%s%N) - start) / 1000000))
    [ "$elapsed" -lt 3000 ] || fail "took $elapsed ms to end"
    [ -z "$seen" ] || fail "a window was mapped"
    [ ! -s "$home/stderr" ] || fail "it printed: $(cat "$home/stderr")"
    [ -z "$(ls -A "$home")" ] || [ "$(ls -A "$home")" = stderr ] || fail "it wrote $(ls -A "$home")"
    ;;
  nodisplay)
    # A runtime folder of its own, so that nothing but the program itself has anything to say.
    mkdir -p "$home/run"
    chmod 700 "$home/run"
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$home/run" timeout 10 "$build/flarnex" s 2>"$home/stderr"
    rc=$?
    [ "$rc" -eq 1 ] || fail "status $rc"
    [ "$(wc -l <"$home/stderr")" -eq 1 ] || fail "stderr: $(cat "$home/stderr")"
    grep -q "cannot show the screen saver" "$home/stderr" || fail "stderr: $(cat "$home/stderr")"
    ;;
  background)
    "$build/flarnex" --background 2>"$home/stderr" &
    pid=$!
    watch_its_windows
    wait "$pid"
    rc=$?
    pid=
    [ "$rc" -eq 1 ] || fail "status $rc"
    [ -z "$seen" ] || fail "a window was mapped"
    [ "$(wc -l <"$home/stderr")" -eq 1 ] && grep -q "only on a Wayland compositor" "$home/stderr" ||
      fail "stderr: $(cat "$home/stderr")"
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case)"
