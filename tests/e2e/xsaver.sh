#!/usr/bin/env bash
# The saver run by a screen-saver host, under the X display that DISPLAY names:
#   xsaver.sh lent   `flarnex s` with XSCREENSAVER_WINDOW naming the host's window draws into it,
#                    maps no window of its own, leaves ending to the host (pointer and keys
#                    over the window do not end it), and SIGTERM ends it with status 0, the
#                    host's window still on the screen
#   xsaver.sh bogus  an id that names no window, or is no id at all: one line on stderr and a
#                    failure status within a second, not a crash
set -u
case=${1:?which case}
. "$(dirname "$0")/saver_process.sh"
host=$build/tests/xsaver_host_window
[ -x "$host" ] || fail "$host is not built"
export XDG_CONFIG_HOME=$home/config

case "$case" in
  lent)
    "$host" window >"$home/id" &
    others+=($!)
    for _ in $(seq 50); do
      [ -s "$home/id" ] && break
      sleep 0.1
    done
    id=$(head -n 1 "$home/id")
    [ -n "$id" ] || fail "the host's window did not appear"
    "$host" toplevels | sort >"$home/before"
    XSCREENSAVER_WINDOW=$id "$build/flarnex" s 2>"$home/stderr" &
    pid=$!
    sleep 3
    running || fail "the saver ended by itself: $(cat "$home/stderr")"
    probe=$("$host" probe "$id") || fail "cannot read the host's window"
    read -r _ nonblack _ total <<<"$probe"
    [ "$nonblack" -gt $((total / 100)) ] || fail "the host's window is still black: $probe"
    "$host" toplevels | sort >"$home/after"
    [ -z "$(comm -13 "$home/before" "$home/after")" ] || fail "new windows: $(comm -13 "$home/before" "$home/after")"
    [ -z "$(xdotool search --pid "$pid" 2>/dev/null)" ] || fail "the saver made windows of its own"
    # Under a host the input is the host's to watch; it stops the saver when the user comes back.
    for pos in "100 100" "200 200" "300 300" "400 400"; do
      # shellcheck disable=SC2086
      xdotool mousemove $pos
      sleep 0.2
    done
    xdotool key a
    sleep 0.5
    running || fail "the saver ended on input over the host's window"
    kill -TERM "$pid"
    for _ in $(seq 20); do
      running || break
      sleep 0.1
    done
    running && fail "the saver is still running after SIGTERM"
    wait "$pid"
    rc=$?
    pid=
    [ "$rc" -eq 0 ] || fail "flarnex ended with status $rc: $(cat "$home/stderr")"
    grep -qx "$id" <("$host" toplevels) || fail "the host's window left the screen with the saver"
    ;;
  bogus)
    for id in 0x7fffffff abc; do
      start=$(date +%s%N)
      XSCREENSAVER_WINDOW=$id timeout 10 "$build/flarnex" s 2>"$home/stderr"
      rc=$?
      elapsed=$((($(date +%s%N) - start) / 1000000))
      [ "$rc" -ne 0 ] || fail "$id: status 0"
      # 124 is the timeout, 128 and above a signal: a crash or a hang, not a refusal.
      [ "$rc" -lt 124 ] || fail "$id: status $rc: $(cat "$home/stderr")"
      [ "$elapsed" -lt 1000 ] || fail "$id: took $elapsed ms"
      [ "$(wc -l <"$home/stderr")" -eq 1 ] || fail "$id: stderr: $(cat "$home/stderr")"
      grep -q "cannot show the screen saver: XSCREENSAVER_WINDOW" "$home/stderr" || fail "$id: stderr: $(cat "$home/stderr")"
    done
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case)"
