#!/usr/bin/env bash
# The settings dialog driven with the keyboard or the mouse, as a user would: `flarnex c` under
# the X display that DISPLAY names, settings kept in a folder of our own.
#   config_dialog.sh ok       Space, Tab, Tab, Space: "Sounds" checked, OK pressed
#   config_dialog.sh escape   Space, then Escape: nothing is stored
#   config_dialog.sh stored   stored settings are shown; Tab, Space, Enter stores the change
#   config_dialog.sh about    Tab to "About...", Space opens it centred over the dialog, Enter
#                             closes it, the dialog has the keyboard again; Escape
#   config_dialog.sh mouse    the same under the mouse: both boxes clicked, "High Detail"
#                             clicked again, OK clicked
#   config_dialog.sh signal   "Sounds" checked, About opened, then SIGTERM: the program ends
#                             with status 0 and stores nothing
#   config_dialog.sh lost     "Sounds" checked, then the X server goes (one of this case's own):
#                             status 1, one line on stderr, nothing stored
set -u
case=${1:?which case}
. "$(dirname "$0")/saver_process.sh"
ini="$home/Flarnex Screen Saver/Flarnex.ini"

# The value of a key in [Settings] of the settings file; empty when missing.
setting() {
  awk -v key="$1" -F= '/^\[/ { inside = ($0 == "[Settings]") } inside && $1 == key { print $2 }' "$ini"
}

# Waits for a window with this exact name to be mapped; prints its id.
wait_named_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

keys() { xdotool key --delay 150 "$@"; }

# Clicks the dialog at a place given in its own dialog units (it is 180 x 60 of them), so the
# place stays right whatever size the desktop's font makes it.
click_at() {
  eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/G_/')"
  xdotool mousemove --window "$dialog" $(( $1 * G_WIDTH / 180 )) $(( $2 * G_HEIGHT / 60 )) click 1
  sleep 0.15
}

if [ "$case" = stored ]; then
  mkdir -p "$home/Flarnex Screen Saver"
  printf '[Settings]\nSound=0\nHigh Detail=1\n' >"$ini"
fi

if [ "$case" = lost ]; then
  # An X server of this case's own, since the case ends it; it picks a free display number.
  exec 3>"$home/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  others+=("$xvfb")
  exec 3>&-
  for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.1; done
  [ -s "$home/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$home/display")"
fi

"$build/flarnex" c 2> >(tee "$home/stderr" >&2) &
pid=$!
dialog=$(wait_named_window "The Flarnex Screen Saver") || fail "the settings dialog did not appear"
sleep 0.3

case $case in
  ok)
    keys space Tab Tab space
    expect_clean_exit "flarnex c" 50
    [ -f "$ini" ] || fail "OK stored nothing"
    [ "$(setting Sound)" = 1 ] || fail "Sound is '$(setting Sound)', not 1"
    [ "$(setting 'High Detail')" = 0 ] || fail "High Detail is '$(setting 'High Detail')', not 0"
    ;;
  escape)
    keys space Escape
    expect_clean_exit "flarnex c" 50
    [ ! -e "$ini" ] || fail "Escape stored settings"
    ;;
  stored)
    # Focus starts on "Sounds"; Tab reaches "High Detail", which shows the stored 1.
    keys Tab space Return
    expect_clean_exit "flarnex c" 50
    [ "$(setting Sound)" = 0 ] || fail "Sound is '$(setting Sound)', not 0"
    [ "$(setting 'High Detail')" = 0 ] || fail "High Detail is '$(setting 'High Detail')', not 0"
    ;;
  about)
    # Away from the screen's corner first, so the larger About dialog has room to be centred
    # and is not merely kept on the screen.
    xdotool windowmove "$dialog" 400 300
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/D_/')"
    keys Tab Tab Tab Tab space
    about=$(wait_named_window "About The Flarnex Screen Saver") || fail "the About dialog did not appear"
    sleep 0.3
    # Centred over the settings dialog: the two centres within a pixel or two.
    eval "$(xdotool getwindowgeometry --shell "$about" | sed 's/^/A_/')"
    dx=$(( (A_X + A_WIDTH / 2) - (D_X + D_WIDTH / 2) ))
    dy=$(( (A_Y + A_HEIGHT / 2) - (D_Y + D_HEIGHT / 2) ))
    if [ "$A_WIDTH" -lt "$D_WIDTH" ] || [ "$A_HEIGHT" -lt "$D_HEIGHT" ]; then
      fail "the About dialog is smaller than the settings dialog"
    fi
    [ "$A_X" -ge 0 ] && [ "$A_Y" -ge 0 ] || fail "the About dialog is off the screen at $A_X,$A_Y"
    [ "${dx#-}" -le 2 ] || fail "not centred across: $dx (About at $A_X, dialog at $D_X)"
    [ "${dy#-}" -le 2 ] || fail "not centred down: $dy (About at $A_Y, dialog at $D_Y)"
    keys Return
    for _ in $(seq 50); do
      xdotool search --onlyvisible --name "^About The Flarnex Screen Saver\$" >/dev/null 2>&1 || break
      sleep 0.1
    done
    xdotool search --onlyvisible --name "^About The Flarnex Screen Saver\$" >/dev/null 2>&1 &&
      fail "Enter did not close the About dialog"
    running || fail "closing the About dialog ended the program"
    sleep 0.3
    keys Escape
    expect_clean_exit "flarnex c" 50
    [ ! -e "$ini" ] || fail "the About dialog or Escape stored settings"
    ;;
  mouse)
    click_at 20 15   # "Sounds"
    click_at 20 27   # "High Detail (slower)"
    click_at 20 27
    click_at 150 13  # OK
    expect_clean_exit "flarnex c" 50
    [ "$(setting Sound)" = 1 ] || fail "Sound is '$(setting Sound)', not 1"
    [ "$(setting 'High Detail')" = 0 ] || fail "High Detail is '$(setting 'High Detail')', not 0"
    ;;
  signal)
    # Stopped by another program, with the About dialog open over it: both go, nothing stored.
    keys space Tab Tab Tab Tab space
    wait_named_window "About The Flarnex Screen Saver" >/dev/null || fail "the About dialog did not appear"
    kill -TERM "$pid"
    expect_clean_exit "flarnex c" 50
    [ ! -e "$ini" ] || fail "a termination signal stored settings"
    ;;
  lost)
    keys space
    kill "$xvfb"
    for _ in $(seq 50); do
      running || break
      sleep 0.1
    done
    running && fail "the program outlived its display"
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 1 ] || fail "status $status, not 1"
    sleep 0.2  # tee passes the last of stderr on
    [ "$(cat "$home/stderr")" = "flarnex: the dialog lost its display" ] || fail "stderr was: $(cat "$home/stderr")"
    [ ! -e "$ini" ] || fail "losing the display stored settings"
    ;;
  *) fail "unknown case" ;;
esac
echo "ok ($case)"
