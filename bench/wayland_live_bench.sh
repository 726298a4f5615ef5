#!/usr/bin/env bash
# The live show on a Wayland compositor beside the same show on X, in one run and at one size:
# headless sway with the pixman renderer (the program's own Wayland presentation) and Xorg with
# the dummy driver at 60 Hz (the window-surface path, as on a machine without a graphics driver).
# For each: the share of one core the program uses, the server's or compositor's share beside it,
# its peak resident memory, its threads, and the time from its start to its first picture
# (anything not black in the middle of the output).
#
#   bench/wayland_live_bench.sh [SECONDS]      (default 20; the size is 1920x1080)
#
# Runs from a plain build (build/), as root (sway then runs as nobody, Xorg as root) or as a user
# who may start Xorg. Takes about three times SECONDS.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
export FLARNEX_BUILD_DIR=$root/build FLARNEX_SOURCE_DIR=$root
[ -x "$FLARNEX_BUILD_DIR/flarnex" ] && [ -x "$FLARNEX_BUILD_DIR/bench/live_probe" ] ||
  { echo "wayland_live_bench.sh: build first (./run.sh or cmake --build build)" >&2; exit 1; }
E2E_WITHOUT_DISPLAY=1
case=bench
. "$root/tests/e2e/saver_process.sh"
. "$root/tests/e2e/wayland_session.sh"
. "$root/tests/e2e/sway_server.sh"

mkdir -p "$session/config/Flarnex Screen Saver"
printf '[Settings]\nSound=1\nHigh Detail=1\n' >"$session/config/Flarnex Screen Saver/Flarnex.ini"
[ -n "${as[*]}" ] && chown -R 65534:65534 "$session/config"
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
share() { awk -v t="$1" -v hz="$hz" -v s="$2" 'BEGIN {printf "%.1f", t * 100 / hz / s}'; }

# measure PID SERVER_PID: counts SECONDS from the third second on, then stops PID; sets `row` to
# its CPU, the server's, its peak RSS and threads.
measure() {
  local pid=$1 server=$2 cpu0 server0 cpu1 server1 span=$((seconds - 2))
  sleep 2
  cpu0=$(ticks "$pid")
  server0=$(ticks "$server")
  sleep "$span"
  cpu1=$(ticks "$pid")
  server1=$(ticks "$server")
  row="$(share $((cpu1 - cpu0)) $span) % | $(share $((server1 - server0)) $span) % | \
$(($(awk '/VmHWM/ {print $2}' "/proc/$pid/status") / 1024)) MB | $(ls "/proc/$pid/task" | wc -l)"
  kill "$pid"
  wait "$pid" 2>/dev/null
}

echo "| output | program | CPU | server's CPU | peak RSS | threads | first picture |"
echo "|---|---|---|---|---|---|---|"

start_sway
sway_msg -q output HEADLESS-2 disable
sway_msg -q output HEADLESS-1 mode 1920x1080@60Hz
start=$(now_ms)
"${as[@]}" env -i "${session_env[@]}" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$saver" s 2>/dev/null &
pid=$!
first=timeout
# The middle of the output, until it is neither sway's green nor the black the show starts with.
for _ in $(seq 500); do
  as_user grim -g "944,524 32x32" -t ppm - >"$home/middle.ppm" 2>/dev/null
  read -r -a seen <<<"$("$build/tests/picture_probe" "$home/middle.ppm" "$background" 2>/dev/null)"
  [ "${seen[9]:-1}" = 0 ] && [ "${seen[5]:-0}" -gt 0 ] && { first=$(($(now_ms) - start)); break; }
done
measure "$pid" "$compositor_pid"
pid=
echo "| 1920x1080 | flarnex s on sway (Wayland, shm) | $row | $first ms |"
stop_compositor

display=
for n in $(seq 150 399); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
cat >"$home/xorg.conf" <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy0"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "mon0"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen0"
  Device "dummy0"
  Monitor "mon0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1920x1080"
  EndSubSection
EndSection
EOF
Xorg ":$display" -config "$home/xorg.conf" -noreset -nolisten tcp -logfile "$home/xorg.log" >/dev/null 2>&1 &
xorg_pid=$!
others+=("$xorg_pid")
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || { echo "wayland_live_bench.sh: Xorg did not start: $(tail -n 3 "$home/xorg.log")" >&2; exit 1; }
"$build/bench/live_probe" "$seconds" >"$home/seen" &
probe_pid=$!
until grep -q ready "$home/seen"; do sleep 0.01; done
# Settings of this user's own: a settings folder of another user's is not read.
mkdir -p "$home/xconfig"
cp -r "$session/config/Flarnex Screen Saver" "$home/xconfig/"
env HOME="$home" XDG_CONFIG_HOME="$home/xconfig" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null \
  FLARNEX_PRESENT=surface "$build/flarnex" s >/dev/null 2>&1 &
pid=$!
measure "$pid" "$xorg_pid"
pid=
wait "$probe_pid"
read -r -a seen <<<"$(tail -n 1 "$home/seen")"
echo "| 1920x1080 | flarnex s on Xorg dummy (X, window surface) | $row | ${seen[1]} ms |"
