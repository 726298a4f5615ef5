#!/usr/bin/env bash
# The live show under Xvfb, as a user's machine without a graphics driver runs it: for each way of
# presenting, and for a comparable XScreenSaver hack (rotzoomer) in the same run, the share of one
# core it uses, its peak resident memory, its threads, the pictures it puts on the screen per
# second and the time from its start to its first picture. The X server's own share is shown
# beside it, since every picture is copied there too.
#
#   bench/live_bench.sh [WIDTHxHEIGHT] [SECONDS]      (defaults: 1920x1080, 20)
#
# Runs from a plain build (build/); installs Xvfb and the hack when they are missing. Takes six
# times SECONDS.
set -euo pipefail
source "$(dirname "$0")/../tools/setup-common.sh"
size=${1:-1920x1080}
seconds=${2:-20}
build="$FLARNEX_ROOT/build"
program="$build/flarnex"
probe="$build/bench/live_probe"
hack=/usr/libexec/xscreensaver/rotzoomer
[ -x "$program" ] && [ -x "$probe" ] || { echo "live_bench.sh: build first (./run.sh or cmake --build build)" >&2; exit 1; }
flarnex_install_packages xvfb xscreensaver-data-extra

display=
for n in $(seq 200 299); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "live_bench.sh: no free X display number" >&2; exit 1; }
scratch=$(mktemp -d)
Xvfb ":$display" -screen 0 "${size}x24" -br -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
export DISPLAY=":$display"
for _ in $(seq 1 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

# The show with sound and high detail, whatever the user's own settings say; the sound goes to
# SDL's disk driver, so it is mixed and written as on a machine with a sound card.
mkdir -p "$scratch/config/Flarnex Screen Saver"
printf '[Settings]\nSound=1\nHigh Detail=1\n' >"$scratch/config/Flarnex Screen Saver/Flarnex.ini"
# The hack zooms its colour bars rather than a grab of the (black) screen.
printf 'grabDesktopImages: False\nchooseRandomImages: False\n' >"$scratch/.xscreensaver"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# measure NAME COMMAND...: one run of SECONDS; CPU is counted from the third second on.
measure() {
  local name=$1
  shift
  "$probe" "$seconds" >"$scratch/seen" &
  local probe_pid=$!
  until grep -q ready "$scratch/seen"; do sleep 0.01; done
  env HOME="$scratch" XDG_CONFIG_HOME="$scratch/config" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 2
  local cpu0 server0
  cpu0=$(ticks "$pid")
  server0=$(ticks "$xvfb_pid")
  sleep $((seconds - 2))
  local cpu1 server1 peak threads
  cpu1=$(ticks "$pid")
  server1=$(ticks "$xvfb_pid")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  threads=$(ls "/proc/$pid/task" | wc -l)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  wait "$probe_pid"
  set -- $(tail -n 1 "$scratch/seen")
  local span=$((seconds - 2))
  printf '| %s | %s | %s %% | %s %% | %d MB | %d | %s | %s ms |\n' "$size" "$name" \
    "$(awk -v t=$((cpu1 - cpu0)) -v hz="$hz" -v s=$span 'BEGIN {printf "%.1f", t * 100 / hz / s}')" \
    "$(awk -v t=$((server1 - server0)) -v hz="$hz" -v s=$span 'BEGIN {printf "%.1f", t * 100 / hz / s}')" \
    $((peak / 1024)) "$threads" "$4" "$2"
}

echo "| screen | program | CPU | X server CPU | peak RSS | threads | fps | first picture |"
echo "|---|---|---|---|---|---|---|---|"
measure "flarnex, window surface" env FLARNEX_PRESENT=surface "$program" s
measure "flarnex, renderer texture" env FLARNEX_PRESENT=texture "$program" s
# The hack draws one of four kinds of zoom, picked at random when it starts; they cost very
# differently, so each is measured.
for mode in stationary move sweep circle; do
  measure "rotzoomer --mode $mode" "$hack" --root --mode "$mode"
done
