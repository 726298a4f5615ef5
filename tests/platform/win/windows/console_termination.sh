#!/usr/bin/env bash
# Ctrl+C reaches a Windows program under Wine as SIGINT reaches Wine: the program's console
# handler marks the request, and
#   - a program that looks at its queue meets the quit there and ends the orderly way (status 3);
#   - a second Ctrl+C before it does ends it the system's way;
#   - a program that never looks, with the program's bound, ends with status 0 about a second on.
#   console_termination.sh PROBE.exe WINE_RUN
set -u
probe=${1:?probe} wine_run=${2:?wine-run.sh}
command -v wine >/dev/null || { echo "SKIP: Wine is not installed"; exit 77; }
# The prefix the probe runs in (the test programs' own) is made before anything waits on the probe:
# a fresh one takes several seconds.
export FLARNEX_WINEPREFIX=${FLARNEX_WINEPREFIX:-$(cd "$(dirname "$probe")/.." && pwd)/wine-prefix}
"$wine_run" --prefix || exit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL ($1): $2"; failed=1; }

# start MODE: runs the probe in the background until it says "ready"; sets pid and out. The bound
# is generous for a busy machine; a probe that dies ends the wait at once.
start() {
  out=$work/$1.out
  "$wine_run" "$probe" "$1" >"$out" 2>&1 &
  pid=$!
  for _ in $(seq 1200); do
    grep -q ready "$out" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  fail "$1" "never became ready: $(cat "$out")"
  kill -9 "$pid" 2>/dev/null
  return 1
}
# ends_within SECONDS: waits for the probe; sets status, or fails the case when it lingers.
ends_within() {
  local tenths=$(($1 * 10))
  for _ in $(seq "$tenths"); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    wait "$pid" 2>/dev/null
    status=lingered
    return 1
  fi
  wait "$pid"
  status=$?
}

if start orderly; then
  kill -INT "$pid"
  ends_within 5
  [ "$status" = 3 ] && grep -q 'quit 0' "$out" || fail orderly "status $status: $(cat "$out")"
fi

if start hangs; then
  began=$(date +%s%N)
  kill -INT "$pid"
  ends_within 5
  took=$((($(date +%s%N) - began) / 1000000))
  [ "$status" = 0 ] || fail hangs "status $status: $(cat "$out")"
  [ "$took" -ge 900 ] || fail hangs "ended after $took ms, before its second"
  echo "hangs: ended with status $status after $took ms"
fi

if start ignores; then
  kill -INT "$pid"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail ignores "the first Ctrl+C ended it: $(cat "$out")"
  kill -INT "$pid"
  ends_within 5 || fail ignores "a second Ctrl+C did not end it"
fi

exit "$failed"
