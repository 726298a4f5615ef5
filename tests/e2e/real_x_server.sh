# Helpers for the tests on a real X server, and for the benchmarks that start one. Sourced after
# saver_process.sh (which sets `home` and `fail`).
#   start_real_x    Xorg with the dummy driver on a free display, two 1280 x 1024 monitors side
#                   by side, the left one primary; sets DISPLAY (realx_unprobed: see below).
#                   Without root and without a server that starts, the test is skipped (status 77).
#   start_two_monitors PRIMARY SECOND  the same with the monitors where PRIMARY and SECOND say
#                   (WxH+X+Y, each size one of the configuration's modes)
#   start_xorg CONF Xorg with the configuration CONF on a free display; sets DISPLAY.
#   start_x_server SERVER ARGS...  the X server SERVER (Xorg, Xvfb) on a free display number, that
#                   number first and ARGS after it; sets DISPLAY and realx_pid.
#   sized_xorg_conf WIDTH HEIGHT  writes the dummy configuration with one 60 Hz mode of that size
#                   in place of its own (one monitor); prints the file's path.
#   screen_modes    what xrandr says of the outputs and their modes, to compare
#   monitor_probe N the screen probe's line for monitor N (0 or 1)
#   uncovered X Y W H  how many pixels of that part of the screen show the desktop
realx_conf=$(dirname "${BASH_SOURCE[0]}")/realx/xorg-dummy.conf
realx_pid=
# The desktop's colour, which nothing the saver draws has.
desktop_colour=3366cc

stop_real_x() {
  [ -n "$realx_pid" ] || return 0
  kill "$realx_pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$realx_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$realx_pid" 2>/dev/null
  realx_pid=
}

start_x_server() {
  local n owner
  realx_pid=
  for n in $(seq 150 399); do
    [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
    "$1" ":$n" "${@:2}" >/dev/null 2>&1 &
    realx_pid=$!
    others+=("$realx_pid")
    export DISPLAY=:$n
    for _ in $(seq 100); do
      xrandr >/dev/null 2>&1 && break
      kill -0 "$realx_pid" 2>/dev/null || break
      sleep 0.1
    done
    # A server that answers while its lock names another process is a run's beside us that took
    # the same free number at the same moment: ours has given up, and the next number is tried.
    owner=$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")
    [ -n "$owner" ] && [ "$owner" != "$realx_pid" ] && kill -0 "$owner" 2>/dev/null || break
    stop_real_x
  done
  [ -n "$realx_pid" ] || fail "no free X display number"
}

start_xorg() {
  start_x_server Xorg -config "$(realpath "$1")" -noreset -nolisten tcp -logfile "$home/xorg.log"
  if ! xrandr >/dev/null 2>&1; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "SKIP: Xorg with the dummy driver does not start without root: $(tail -n 3 "$home/xorg.log" 2>/dev/null)" >&2
      exit 77
    fi
    fail "Xorg did not start: $(tail -n 5 "$home/xorg.log" 2>/dev/null)"
  fi
}

sized_xorg_conf() {
  local name=$1x$2 modeline
  modeline=$(gtf "$1" "$2" 60 | sed -n 's/^ *Modeline "[^"]*"/"'"$name"'"/p')
  # The driver refuses modes whose pixel clock passes its limit (3840x2160 at 60 Hz needs 712 MHz).
  sed -e "s/^\( *Modeline \).*/\1$modeline/" -e "s/^\( *Virtual \).*/\1$1 $2/" \
    -e "s/^\( *Modes \).*/\1\"$name\"/" -e 's/^\( *\)Driver "dummy"/&\n\1DacSpeed 1000/' \
    "$realx_conf" >"$home/xorg-$name.conf"
  echo "$home/xorg-$name.conf"
}

start_real_x() { start_two_monitors 1280x1024+0+0 1280x1024+1280+0; }

start_two_monitors() {
  local primary=${1%%+*} second=${2%%+*} at=${1#*+} second_at=${2#*+}
  start_xorg "$realx_conf"
  xrandr --addmode DUMMY1 "$second" &&
    xrandr --output DUMMY0 --mode "$primary" --pos "${at/+/x}" --primary \
      --output DUMMY1 --mode "$second" --pos "${second_at/+/x}" ||
    fail "cannot set up two monitors"
  # Asking for the monitors has the driver look at its outputs again, after which it reports the
  # second one connected; straight after the configuration it says disconnected while the monitor
  # shows the desktop, as a user's first session may find it. A test of that state sets
  # realx_unprobed.
  if [ -z "${realx_unprobed:-}" ]; then
    [ "$(xrandr --listmonitors | head -n 1)" = "Monitors: 2" ] || fail "not two monitors: $(xrandr --listmonitors)"
  fi
  # A desktop that is not black, so that a monitor left uncovered shows.
  xsetroot -solid "#$desktop_colour"
}

screen_modes() { xrandr | grep -E '^[^ ]+ (connected|disconnected)|\*'; }

monitor_probe() { "$build/tests/screen_probe" $(($1 * 1280)) 0 1280 1024; }

# Whether monitor N shows the show: many colours, and at least a hundredth of it not black.
shows_the_show() {
  local colours nonblack total
  read -r _ colours _ nonblack _ total <<<"$(monitor_probe "$1")"
  [ "${colours:-0}" -gt 20 ] && [ "${nonblack:-0}" -gt $((total / 100)) ]
}

# Whether monitor N is all black.
is_black() {
  local nonblack
  read -r _ _ _ nonblack _ <<<"$(monitor_probe "$1")"
  [ "${nonblack:-1}" -eq 0 ]
}

uncovered() {
  local desktop
  read -r _ _ _ _ _ _ _ desktop <<<"$("$build/tests/screen_probe" "$@" "$desktop_colour")"
  echo "${desktop:--1}"
}
