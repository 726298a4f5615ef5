#!/usr/bin/env bash
# The live show on an X server, as a user's machine without a graphics driver runs it: for each way
# of presenting and each pace, for the floor of any present (present_floor: a fill of the picture's
# place and the server's copy of it, at 30 and at 60 pictures a second) and for a comparable
# XScreenSaver hack (rotzoomer, when it is installed) in the same run, the share of one core it
# uses, the X server's share beside it (every picture is copied there, so that is part of what a
# program costs) and their sum, its peak resident memory, its threads, the pictures it puts on the
# screen per second, and the time from its start until no pixel of the desktop is left on the
# screen and until its first picture. After the rounds, each program's means over them, and its
# sum as a multiple of the floor's at its rate and of rotzoomer's in its stationary mode.
#
#   bench/live_bench.sh [--xorg] [WIDTHxHEIGHT] [SECONDS] [ROUNDS]   (defaults: Xvfb, 1920x1080, 20, 1)
#
# --xorg runs Xorg with the dummy driver at 60 Hz (as root) instead of Xvfb. Runs from a plain
# build (build/); installs the X server and the hack when they are missing. Takes about ten times
# SECONDS per round.
set -euo pipefail
source "$(dirname "$0")/../tools/setup-common.sh"
server=xvfb
if [ "${1:-}" = --xorg ]; then server=xorg; shift; fi
size=${1:-1920x1080}
seconds=${2:-20}
rounds=${3:-1}
build="$FLARNEX_ROOT/build"
program="$build/flarnex"
probe="$build/bench/live_probe"
floor="$build/bench/present_floor"
[ -x "$program" ] && [ -x "$probe" ] && [ -x "$floor" ] ||
  { echo "live_bench.sh: build first (./test.sh or cmake --build build)" >&2; exit 1; }
flarnex_install_packages "${FLARNEX_BENCH_PACKAGES[@]}" || true
# Debian's xscreensaver-data-extra puts its hacks here.
hack=/usr/libexec/xscreensaver/rotzoomer
[ -x "$hack" ] || echo "live_bench.sh: no rotzoomer at $hack (Debian: xscreensaver-data-extra); measured without it" >&2

width=${size%x*}
height=${size#*x}
# The tests' helpers start the X server on a free display (one this run started, not another's)
# and stop it at the end; `home` is the scratch folder.
export FLARNEX_BUILD_DIR=$build
E2E_WITHOUT_DISPLAY=1
set +eu
. "$FLARNEX_ROOT/tests/e2e/saver_process.sh"
. "$FLARNEX_ROOT/tests/e2e/real_x_server.sh"
if [ "$server" = xorg ]; then
  # One monitor in a 60 Hz mode of the screen's size.
  start_xorg "$(sized_xorg_conf "$width" "$height")"
else
  start_x_server Xvfb -screen 0 "${size}x24" -br -nolisten tcp -noreset
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
fi
set -eu
server_pid=$realx_pid
shown=$(xdpyinfo | awk '/dimensions:/ {print $2}')
[ "$shown" = "$size" ] || { echo "live_bench.sh: the X server's screen is $shown, not $size" >&2; exit 1; }
[ "$server" = xorg ] && xsetroot -solid black

# The show with sound and high detail, whatever the user's own settings say; the sound goes to
# SDL's disk driver, so it is mixed and written as on a machine with a sound card.
mkdir -p "$home/config/Flarnex Screen Saver"
printf '[Settings]\nSound=1\nHigh Detail=1\n' >"$home/config/Flarnex Screen Saver/Flarnex.ini"
# The hack zooms its colour bars rather than a grab of the (black) screen.
printf 'grabDesktopImages: False\nchooseRandomImages: False\n' >"$home/.xscreensaver"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# Each program's figures of every round, in the order measured: "client server sum covered" per
# round.
declare -A figures
order=()

# measure NAME COMMAND...: one run of SECONDS; CPU is counted from the third second on.
measure() {
  local name=$1
  shift
  "$probe" "$seconds" >"$home/seen" &
  local probe_pid=$!
  until grep -qs ready "$home/seen"; do sleep 0.01; done
  env HOME="$home" XDG_CONFIG_HOME="$home/config" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
    "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 2
  local cpu0 server0
  cpu0=$(ticks "$pid")
  server0=$(ticks "$server_pid")
  sleep $((seconds - 2))
  local cpu1 server1 peak threads
  cpu1=$(ticks "$pid")
  server1=$(ticks "$server_pid")
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  threads=$(ls "/proc/$pid/task" | wc -l)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  wait "$probe_pid"
  local covered
  covered=$(awk '/^covered-ms/ {print $2}' "$home/seen")
  set -- $(tail -n 1 "$home/seen")
  local span=$((seconds - 2))
  share() { awk -v t="$1" -v hz="$hz" -v s=$span 'BEGIN {printf "%.1f", t * 100 / hz / s}'; }
  local client server sum
  client=$(share $((cpu1 - cpu0)))
  server=$(share $((server1 - server0)))
  sum=$(share $((cpu1 - cpu0 + server1 - server0)))
  [ -n "${figures[$name]+set}" ] || order+=("$name")
  figures[$name]+="$client $server $sum $covered "
  printf '| %s | %s | %s %% | %s %% | %s %% | %d MB | %d | %s | %s ms | %s ms |\n' "$size" "$name" \
    "$client" "$server" "$sum" $((peak / 1024)) "$threads" "$4" "$covered" "$2"
}

floor_classic="floor: fill + server copy, 30 a second"
floor_smooth="floor: fill + server copy, 60 a second"
stationary="rotzoomer --mode stationary"
echo "| screen | program | CPU | X server CPU | sum | peak RSS | threads | fps | covered | first picture |"
echo "|---|---|---|---|---|---|---|---|---|---|"
for ((round = 1; round <= rounds; ++round)); do
  measure "flarnex, shared image" env FLARNEX_PRESENT=shared "$program" s
  measure "flarnex --smooth, shared image" env FLARNEX_PRESENT=shared "$program" --smooth s
  measure "$floor_classic" "$floor" 30
  measure "$floor_smooth" "$floor" 60
  measure "flarnex, window surface" env FLARNEX_PRESENT=surface "$program" s
  measure "flarnex, renderer texture" env FLARNEX_PRESENT=texture "$program" s
  # The hack draws one of four kinds of zoom, picked at random when it starts; they cost very
  # differently, so each is measured.
  if [ -x "$hack" ]; then
    for mode in stationary move sweep circle; do
      measure "rotzoomer --mode $mode" "$hack" --root --mode "$mode"
    done
  fi
done

# mean NAME FIELD [PLACES]: the mean of field 1 (client), 2 (server), 3 (sum) or 4 (covered) over
# the rounds.
mean() {
  awk -v f="$2" -v p="${3:-1}" '{ for (i = f; i <= NF; i += 4) { t += $i; n++ } } END { if (n) printf "%.*f", p, t / n }' \
    <<<"${figures[$1]:-}"
}
# ratio A B: A / B to two places, or "-" without B.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else printf "-" }'; }

echo
echo "Means over $rounds round(s), $size:"
echo
echo "| program | CPU | X server CPU | sum | sum / floor at its rate | sum / rotzoomer stationary | covered |"
echo "|---|---|---|---|---|---|---|"
for name in "${order[@]}"; do
  sum=$(mean "$name" 3)
  case $name in
    *--smooth*) against=$(ratio "$sum" "$(mean "$floor_smooth" 3)") ;;
    flarnex*) against=$(ratio "$sum" "$(mean "$floor_classic" 3)") ;;
    *) against=- ;;
  esac
  printf '| %s | %s %% | %s %% | %s %% | %s | %s | %s ms |\n' "$name" "$(mean "$name" 1)" "$(mean "$name" 2)" "$sum" \
    "$against" "$(ratio "$sum" "$(mean "$stationary" 3)")" "$(mean "$name" 4 0)"
done
