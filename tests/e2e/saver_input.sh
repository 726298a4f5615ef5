#!/usr/bin/env bash
# The saver as a user meets it, under the X display that DISPLAY names:
#   saver_input.sh key       `flarnex s` covers the screen; a key closes it within a second, status 0
#   saver_input.sh mouse     two mouse movements leave it running, the third closes it
#   saver_input.sh switch    another program's window taking the keyboard closes it, status 0
#   saver_input.sh signal    SIGTERM, as other programs stop a screen saver, ends it with status 0
#   saver_input.sh nothing   `flarnex x` maps no window and ends at once
#   saver_input.sh nodisplay `flarnex s` with no display at all: one line on stderr, status 1
set -u
case=${1:?which case}
build=${FLARNEX_BUILD_DIR:?}
[ "$case" = nodisplay ] || [ -n "${DISPLAY:-}" ] || { echo "no DISPLAY to run the saver on" >&2; exit 1; }

home=$(mktemp -d)
pid=
other=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$other" ] && kill "$other" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home
# The show may not find a sound device here; it then runs silent.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fail() { echo "FAIL ($case): $*" >&2; exit 1; }

# Waits for a visible window of the program; prints its id.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits up to $1 tenths of a second for the program to end with status 0.
wait_exit() {
  for _ in $(seq "$1"); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      local rc=$?
      pid=
      [ "$rc" -eq 0 ] || fail "flarnex ended with status $rc"
      return 0
    fi
    sleep 0.1
  done
  fail "the saver is still running"
}

running() { kill -0 "$pid" 2>/dev/null; }

[ "$case" = nodisplay ] || screen=$(xdpyinfo | awk '/dimensions:/ { print $2 }')

case "$case" in
  key)
    "$build/flarnex" s &
    pid=$!
    win=$(wait_window) || fail "no saver window appeared"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    [ "${WIDTH}x${HEIGHT}" = "$screen" ] || fail "window is ${WIDTH}x${HEIGHT}, screen is $screen"
    [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] || fail "window is at $X,$Y"
    # Let the show finish starting (pictures, sounds, the fade in) before the key comes.
    sleep 1.5
    running || fail "the saver ended by itself"
    xdotool key a
    wait_exit 10
    ;;
  mouse)
    "$build/flarnex" s &
    pid=$!
    wait_window >/dev/null || fail "no saver window appeared"
    sleep 1.5
    for pos in "200 200" "300 300"; do
      # shellcheck disable=SC2086
      xdotool mousemove $pos
      sleep 0.4
      running || fail "the saver ended after a movement to $pos"
    done
    xdotool mousemove 400 400
    wait_exit 20
    ;;
  switch)
    "$build/flarnex" s &
    pid=$!
    wait_window >/dev/null || fail "no saver window appeared"
    sleep 1.5
    xmessage -name flarnex-other "another program" &
    other=$!
    sleep 1
    running || fail "the saver ended when another window appeared"
    win=
    for _ in $(seq 50); do
      win=$(xdotool search --onlyvisible --name '^flarnex-other$' 2>/dev/null | head -n 1)
      [ -n "$win" ] && break
      sleep 0.1
    done
    [ -n "$win" ] || fail "the other program's window did not appear"
    xdotool windowfocus "$win"
    wait_exit 20
    ;;
  signal)
    "$build/flarnex" s &
    pid=$!
    wait_window >/dev/null || fail "no saver window appeared"
    sleep 1.5
    kill -TERM "$pid"
    wait_exit 20
    ;;
  nothing)
    start=$(date +%s%N)
    "$build/flarnex" x 2>"$home/stderr" &
    pid=$!
    # Watch for any window of the program for as long as it lives.
    seen=
    while running; do
      [ -n "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ] && seen=yes
      sleep 0.02
    done
    wait_exit 1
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
  *) fail "unknown case" ;;
esac
echo "ok ($case)"
