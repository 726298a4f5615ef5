#!/usr/bin/env bash
# The live show on a Wayland compositor beside the X window surface, measured in one run: `flarnex
# s` on sway (headless, the pixman renderer, one output) and on Xorg with the dummy video driver
# (one monitor of the same size, where the show writes the window's pixels itself), with sound on
# (mixed and written to SDL's disk driver) and high detail, as live_bench.sh runs it. For each:
# the share of one core it used from its third second on, the display server's share beside it
# (sway composes every picture, Xorg copies it), its peak resident memory, its threads, the
# pictures per second it put on the screen and the time from its exec to its first picture.
#
#   bench/wayland_bench.sh [WIDTHxHEIGHT] [SECONDS]    (defaults: 1920x1080, 20)
#
# Runs from a plain build (build/) as root, which Xorg needs; sway runs as nobody, as the tests
# run it. The screen is watched from the display server's side: on sway by wayland_probe (wlroots'
# screen copy), under Xorg by live_probe (DAMAGE). Takes twice SECONDS.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
size=${1:-1920x1080}
seconds=${2:-20}
width=${size%x*} height=${size#*x}
export FLARNEX_BUILD_DIR=${FLARNEX_BUILD_DIR:-$root/build} FLARNEX_SOURCE_DIR=$root
probe=$FLARNEX_BUILD_DIR/bench/live_probe
[ -x "$FLARNEX_BUILD_DIR/flarnex" ] && [ -x "$probe" ] && [ -x "$FLARNEX_BUILD_DIR/bench/wayland_probe" ] ||
  { echo "wayland_bench.sh: build first (cmake --build build)" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "wayland_bench.sh: Xorg with the dummy driver needs root" >&2; exit 1; }
# The tests' helpers start sway as its own user and stop everything at the end.
case=bench
E2E_WITHOUT_DISPLAY=1
set +eu
. "$root/tests/e2e/saver_process.sh"
. "$root/tests/e2e/wayland_session.sh"
. "$root/tests/e2e/sway_server.sh"
. "$root/tests/e2e/real_x_server.sh"
set -u

# The show with sound and high detail, whatever the user's own settings say.
settings() {
  mkdir -p "$1/Flarnex Screen Saver"
  printf '[Settings]\nSound=1\nHigh Detail=1\n' >"$1/Flarnex Screen Saver/Flarnex.ini"
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
span=$((seconds - 2))
share() { awk -v t="$1" -v hz="$hz" -v s=$span 'BEGIN {printf "%.1f", t * 100 / hz / s}'; }

# sample PID SERVER_PID: waits SECONDS while the program PID runs; sets `cpu` and `server` (shares
# of one core from the third second on), `peak` (MB) and `threads`.
sample() {
  sleep 2
  local cpu0 server0
  cpu0=$(ticks "$1")
  server0=$(ticks "$2")
  sleep "$span"
  cpu=$(share $(($(ticks "$1") - cpu0)))
  server=$(share $(($(ticks "$2") - server0)))
  peak=$(($(awk '/VmHWM/ {print $2}' "/proc/$1/status") / 1024))
  threads=$(ls "/proc/$1/task" | wc -l)
}

# start_watcher COMMAND...: starts the screen watcher COMMAND for SECONDS; returns once it watches.
start_watcher() {
  "$@" "$seconds" >"$home/seen" 2>&1 &
  probe_pid=$!
  until grep -q ready "$home/seen" 2>/dev/null; do
    kill -0 "$probe_pid" 2>/dev/null || fail "the screen watcher: $(cat "$home/seen")"
    sleep 0.01
  done
}

# measure NAME SERVER_PID COMMAND...: runs the program COMMAND while the watcher watches and the
# display server SERVER_PID serves it; prints its row.
measure() {
  local name=$1 server_pid=$2
  shift 2
  "$@" >/dev/null 2>&1 &
  pid=$!
  sample "$pid" "$server_pid"
  kill "$pid"
  wait "$pid" 2>/dev/null
  pid=
  wait "$probe_pid"
  set -- $(tail -n 1 "$home/seen")
  printf '| %s | %s | %s %% | %s %% | %d MB | %d | %s | %s ms |\n' "$size" "$name" "$cpu" "$server" "$peak" \
    "$threads" "$4" "$2"
}

echo "| screen | program | CPU | display server CPU | peak RSS | threads | fps | first picture |"
echo "|---|---|---|---|---|---|---|---|"

# sway: one output of the size, nothing else on it.
start_sway
sway_msg -q output HEADLESS-2 disable && sway_msg -q output HEADLESS-1 resolution "$size" ||
  fail "cannot make sway's output $size"
settings "$session/config"
chown -R "$(stat -c %u:%g "$session/runtime")" "$session/config"
cp "$FLARNEX_BUILD_DIR/bench/wayland_probe" "$home/wayland_probe"
start_watcher "${as[@]}" env -i "${session_env[@]}" "$home/wayland_probe"
measure "flarnex on sway (pixman)" "$compositor_pid" "${as[@]}" env -i "${session_env[@]}" SDL_AUDIODRIVER=disk \
  SDL_DISKAUDIOFILE=/dev/null "$saver" s
stop_compositor

# Xorg with the dummy driver: one monitor of the same size.
start_xorg "$(sized_xorg_conf "$width" "$height")"
xorg=$realx_pid
mkdir -p "$home/x-config"
settings "$home/x-config"
start_watcher "$probe"
measure "flarnex on Xorg (dummy), window surface" "$xorg" env HOME="$home" XDG_CONFIG_HOME="$home/x-config" \
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null FLARNEX_PRESENT=surface "$FLARNEX_BUILD_DIR/flarnex" s
