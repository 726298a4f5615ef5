# Helpers for the scripts that run `flarnex s` on the X display that DISPLAY names.
build=${FLARNEX_BUILD_DIR:?}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY to run the saver on" >&2; exit 1; }
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the saver and waits until its window is on the screen; sets pid.
start_saver() {
  "$build/flarnex" s &
  pid=$!
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && return 0
    kill -0 "$pid" 2>/dev/null || fail "the saver ended before its window appeared"
    sleep 0.1
  done
  fail "no saver window appeared"
}

# Waits up to three seconds for the saver to end, which it must do with status 0.
expect_clean_exit() {
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "$1: the saver is still running"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$1: status $status"
}
