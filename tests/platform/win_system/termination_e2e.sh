#!/usr/bin/env bash
# Other programs stop a screen saver with a signal: `flarnex s` must then close its window and
# end with status 0, for SIGTERM, SIGINT and SIGHUP alike.
set -u
build=${FLARNEX_BUILD_DIR:?}
[ -n "${DISPLAY:-}" ] || { echo "no DISPLAY to run the saver on" >&2; exit 1; }
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

for signal in TERM INT HUP; do
  "$build/flarnex" s &
  pid=$!
  shown=
  for _ in $(seq 100); do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && { shown=1; break; }
    sleep 0.1
  done
  [ -n "$shown" ] || { echo "FAIL ($signal): no saver window appeared" >&2; exit 1; }
  kill -"$signal" "$pid"
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL ($signal): the saver is still running" >&2
    exit 1
  fi
  wait "$pid"
  status=$?
  pid=
  [ "$status" -eq 0 ] || { echo "FAIL ($signal): status $status" >&2; exit 1; }
done
echo "ok (termination signals)"
