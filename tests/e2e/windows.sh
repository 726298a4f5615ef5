#!/usr/bin/env bash
# The Windows program, flarnex.scr, under Wine as the Screen Saver Settings start it, on an Xvfb
# and in a Wine prefix of this case's own; what it shows is read from screen shots of the Xvfb.
#   windows.sh s   /s: the show's colours fill the screen, in low detail and silent until the
#                  settings say otherwise; a key ends it with status 0
#   windows.sh c   /c: the settings dialog; both boxes ticked and OK stores Sound and High Detail
#                  as 1 in the registry, and the next /s draws in high detail and plays sound
#   windows.sh owner  /c:HWND: the dialog belongs to a test program's window, which is disabled
#                  while it is open and enabled again when it is closed
#   windows.sh p   /p HWND: a visible child window of the saver's fills a test program's window;
#                  the saver plays no sound though the settings ask for it, and ends with status
#                  0 when that window goes
#   windows.sh a   /a: ends at once with status 0, showing nothing
# FLARNEX_E2E_SHOTS=DIR keeps the screen shots there.
set -u
case=${1:?which case}
E2E_WITHOUT_DISPLAY=1
. "$(dirname "$0")/saver_process.sh"
. "$(dirname "$0")/real_x_server.sh"
source_dir=${FLARNEX_SOURCE_DIR:?}
saver=$build/flarnex.scr
skip() { echo "SKIP ($case): $*"; exit 77; }
[ -f "$saver" ] || skip "flarnex.scr is not built"
command -v wine >/dev/null || skip "Wine is not installed"
export FLARNEX_WINEPREFIX=$home/wine-prefix WINEPREFIX=$home/wine-prefix
# The sound goes into a file through Wine's ALSA driver, never to a device or server of the machine.
export ALSA_CONFIG_PATH=$source_dir/tests/support/alsa_sound_file.conf FLARNEX_SOUND_FILE=$home/sound.raw
export WINEDLLOVERRIDES=winepulse.drv=d
shots=${FLARNEX_E2E_SHOTS:-$home}
mkdir -p "$shots"
# Whatever the prefix still runs goes with the case.
at_end() { wineserver -k 2>/dev/null; }

start_x_server Xvfb -screen 0 1024x768x24 -nolisten tcp -noreset
# Made before anything is timed: a fresh prefix takes several seconds.
"$source_dir/tools/wine-run.sh" --prefix || exit
# Runs flarnex.scr with these arguments in the background; sets pid.
start_scr() {
  "$source_dir/tools/wine-run.sh" "$saver" "$@" 2>>"$home/stderr" &
  pid=$!
}

# shot NAME [WxH+X+Y]: the screen, or that part of it, into NAME.png; sets `colours` (distinct
# colours, up to ImageMagick's count) and `lit` (the share of pixels that are not black, 0 to 1).
shot() {
  local file=$shots/$case-$1.png
  import -window root ${2:+-crop "$2"} "$file" 2>/dev/null || { colours=0 lit=0; return 1; }
  colours=$(convert "$file" -format '%k' info:)
  lit=$(convert "$file" -fill white +opaque black -colorspace gray -format '%[fx:mean]' info:)
}
# Whether the screen, or that part of it, shows the show: many colours, a fifth of it lit at least
# (low detail leaves three pixels of four black).
shows_the_show() { shot "$@" && [ "$colours" -gt 16 ] && awk -v lit="$lit" 'BEGIN { exit !(lit > 0.2) }'; }
# Whether a screen shot that shows the show shows it in high detail: hardly a pixel left black.
in_high_detail() { awk -v lit="$lit" 'BEGIN { exit !(lit > 0.8) }'; }

# Whether the program played something: a sample other than silence in the sound file.
sound_played() { [ -n "$({ tr -d '\0' <"$FLARNEX_SOUND_FILE"; } 2>/dev/null | head -c 1)" ]; }

# The show through /s until a key ends it, drawn and played as the settings say: the defaults
# (low detail, silent) or the ones OK stored (high detail, with sound).
show_until_a_key() {
  start_scr /s
  wait_for shows_the_show screen || fail "/s showed no show (colours $colours, lit $lit)"
  case $1 in
    stored)
      wait_for eval 'shows_the_show screen && in_high_detail' || fail "/s drew in low detail (lit $lit), not as stored"
      wait_for sound_played || fail "/s played no sound, though Sound is on"
      ;;
    defaults) ! in_high_detail || fail "/s drew in high detail (lit $lit) with nothing stored" ;;
  esac
  xdotool key space
  expect_clean_exit "/s after a key" 100
  [ "$1" = stored ] || ! sound_played || fail "/s played sound with nothing stored"
}

# A file's name as Wine's programs see it: the Unix root is drive Z.
windows_path() { local path=$1; echo "Z:${path//\//\\}"; }

# The value of the saver's setting in the registry, as `reg query` prints it ("0x1").
registry_value() {
  wine reg query 'HKCU\Software\Flarnex Screen Saver\Flarnex\Settings' /v "$1" 2>/dev/null |
    tr -d '\r' | awk -v name="$1" '$0 ~ "^ +" name " +REG_DWORD " { print $NF }'
}

case $case in
  s)
    show_until_a_key defaults
    ;;
  c)
    start_scr /c
    dialog=
    wait_for eval 'dialog=$(xdotool search --onlyvisible --name "^The Flarnex Screen Saver$" | head -n 1); [ -n "$dialog" ]' ||
      fail "/c showed no settings dialog"
    eval "$(xdotool getwindowgeometry --shell "$dialog" | sed 's/^/G_/')"
    # Its caption, two boxes and three buttons with their words.
    shot dialog "${G_WIDTH}x${G_HEIGHT}+${G_X}+${G_Y}"
    [ "$colours" -gt 4 ] || fail "the dialog is blank ($colours colours)"
    # No window manager gives it the keyboard here.
    xdotool windowfocus --sync "$dialog"
    xdotool key --delay 150 space Tab space Tab space
    expect_clean_exit "/c after OK" 100
    for name in Sound "High Detail"; do
      [ "$(registry_value "$name")" = 0x1 ] || fail "OK stored $name as '$(registry_value "$name")', not 0x1"
    done
    show_until_a_key stored
    ;;
  p)
    # With sound on in the settings: a preview plays none all the same.
    wine reg add 'HKCU\Software\Flarnex Screen Saver\Flarnex\Settings' /v Sound /t REG_DWORD /d 1 /f >/dev/null 2>&1 ||
      fail "cannot store Sound in the registry"
    "$source_dir/tools/wine-run.sh" "$build/tests/settings_host.exe" /p \
      "$(windows_path "$saver")" "$(windows_path "$home/stop")" >"$home/host" 2>"$home/stderr" &
    pid=$!
    wait_for grep -qs '^area ' "$home/host" || fail "no window of the saver's in the host's: $(cat "$home/stderr")"
    # Wine drops what one process draws into a child of another's window, so the preview's
    # pixels cannot be looked at here; the saver must go on while its host lives.
    sleep 2
    touch "$home/stop"
    # The host bounds each of its waits.
    wait "$pid" || fail "$(cat "$home/stderr")"
    pid=
    grep -q '^ended 0' "$home/host" || fail "the saver did not end with status 0 when its host window went: $(cat "$home/host")"
    [ ! -s "$FLARNEX_SOUND_FILE" ] || fail "the preview played sound"
    ;;
  owner)
    "$source_dir/tools/wine-run.sh" "$build/tests/settings_host.exe" /c "$(windows_path "$saver")" \
      >"$home/host" 2>"$home/stderr" &
    pid=$!
    # The host bounds each of its waits.
    wait "$pid" || fail "$(cat "$home/stderr")"
    pid=
    [ "$(tr -d '\r' <"$home/host" | tr '\n' ' ')" = "dialog ended 0 " ] || fail "the dialog's owner saw: $(cat "$home/host")"
    ;;
  a)
    start_scr /a
    start=$(now_ms)
    while running; do
      [ -z "$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ] || fail "/a showed a window"
      sleep 0.05
    done
    wait "$pid"
    status=$?
    pid=
    [ "$status" -eq 0 ] || fail "/a ended with status $status"
    echo "/a ended in $(($(now_ms) - start)) ms"
    ;;
  *) fail "no such case" ;;
esac
echo "ok ($case)"
