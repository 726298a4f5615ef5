#!/usr/bin/env bash
# The Windows program, flarnex.scr, under Wine as the Screen Saver Settings start it, on an Xvfb
# (Xorg for the monitors case) and in a Wine prefix of this case's own; what it shows is read
# from screen shots of that server.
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
#   windows.sh monitors  /s on two monitors of different sizes (Xorg's dummy driver, as root): the
#                  show on the primary between black bars where the scaler puts it, the other
#                  monitor black, no pixel of the desktop on either, no mode changed; a key ends
#                  it and gives both monitors back
#   windows.sh dpi /s on a desktop scaled to 150 %: the show covers the monitor's own pixels,
#                  scaled by whole pixels, not stretched from fewer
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

if [ "$case" = monitors ]; then
  # The primary 1280 x 1024 on the right, a 1024 x 768 one left of it and lower, so that the
  # system's screen has places left of its origin and a part that no monitor shows.
  primary=1280x1024+1024+0 second=1024x768+0+256
  start_two_monitors "$primary" "$second"
else
  start_x_server Xvfb -screen 0 1024x768x24 -nolisten tcp -noreset
fi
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

# The pixels of AREA (WxH+X+Y) in the screen shot FILE: `max` the highest channel (0: all black),
# `desktop` how many have the desktop's colour, `colours`, `lit` as shot sets them, and `box` the
# box around those that are not black, as WxH+X+Y relative to AREA with a black border of one
# pixel around it (so that the box is the one around what is not black, whatever the corners).
area_pixels() {
  read -r max desktop colours lit box <<<"$(convert "$1" -crop "$2" +repage -format '%[max] ' -write info: \
    \( +clone -fill black +opaque "#$desktop_colour" -fill white -opaque "#$desktop_colour" -colorspace gray \
       -precision 10 -format '%[fx:round(mean * w * h)] ' -write info: +delete \) \
    -format '%k ' -write info: \
    -fill white +opaque black -colorspace gray -format '%[fx:mean] ' -write info: \
    -bordercolor black -border 1 -format '%@' info: 2>/dev/null)"
}
# Whether FILE shows what the user must see over the monitors case's two: on the primary the
# 640 x 480 picture scaled to 1280 x 960 by whole pixels, between black bars of 32 rows; the other
# monitor black; the desktop on neither. Sets `faults`, one line for each thing that is not so.
monitors_as_shown() {
  local file=$1 w h x y
  faults=()
  area_pixels "$file" "$second"
  [ "${max:-1}" -eq 0 ] || faults+=("the second monitor ($second) is not black: ${desktop:-?} pixels of the desktop, ${colours:-?} colours")
  area_pixels "$file" 1280x32+1024+0
  [ "${max:-1}" -eq 0 ] || faults+=("the primary monitor ($primary): its top bar is not black ($desktop pixels of the desktop)")
  area_pixels "$file" 1280x32+1024+992
  [ "${max:-1}" -eq 0 ] || faults+=("the primary monitor ($primary): its bottom bar is not black ($desktop pixels of the desktop)")
  area_pixels "$file" 1280x960+1024+32
  [ "${desktop:-1}" -eq 0 ] || faults+=("the primary monitor ($primary): $desktop pixels of the desktop in the picture")
  if [ "${colours:-0}" -gt 16 ] && awk -v lit="${lit:-0}" 'BEGIN { exit !(lit > 0.2) }'; then
    # The picture reaches its place's edges (low detail may leave a picture row or column black).
    IFS='x+' read -r w h x y <<<"${box:-0x0+0+0}"
    x=$((x - 1)) y=$((y - 1))
    [ "$x" -le 4 ] && [ "$y" -le 4 ] && [ $((x + w)) -ge 1276 ] && [ $((y + h)) -ge 956 ] ||
      faults+=("the primary monitor ($primary): the picture lies at ${w}x$h+$x+$y in its place 1280x960+0+32")
  else
    faults+=("the primary monitor ($primary) shows no show (colours ${colours:-?}, lit ${lit:-?})")
  fi
  # Twice the picture's size: each 2 x 2 block of the place is one picture pixel, which a place one
  # pixel off or another scale breaks in nearly every row. A screen shot taken while a frame is put
  # on the screen breaks one or two, where the new frame meets the last.
  local rows
  rows=$(convert "$file" -crop 1280x960+1024+32 +repage \( +clone -sample 50% -sample 200% \) \
    -compose difference -composite -colorspace gray -threshold 0 -scale '1x960!' -threshold 0 \
    -precision 10 -format '%[fx:round(mean * h)]' info: 2>/dev/null)
  [ "${rows:-960}" -le 2 ] || faults+=("the primary monitor ($primary): ${rows:-?} rows break the picture's 2 x 2 blocks")
  [ ${#faults[@]} -eq 0 ]
}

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
  monitors)
    before=$(screen_modes)
    start_scr /s
    # Each look takes a while on a busy machine, so the wait is bounded by the clock. A screen shot
    # may be taken while a frame is half put on the screen; a whole one is waited for.
    deadline=$(($(now_ms) + 20000))
    faults=("nothing was looked at")
    until import -window root "$shots/monitors-show.png" 2>/dev/null && monitors_as_shown "$shots/monitors-show.png"; do
      running || fail "the saver ended: $(tail -n 20 "$home/stderr")"
      if [ "$(now_ms)" -ge "$deadline" ]; then
        for fault in "${faults[@]}"; do echo "FAIL ($case): $fault" >&2; done
        exit 1
      fi
      sleep 0.1
    done
    [ "$(screen_modes)" = "$before" ] || fail "the show changed the modes: $(screen_modes)"
    xdotool key space
    expect_clean_exit "/s after a key" 100
    [ "$(screen_modes)" = "$before" ] || fail "the modes are not as before: $(screen_modes)"
    # Both monitors show the desktop again, every pixel of them.
    for _ in $(seq 20); do
      import -window root "$shots/monitors-after.png" 2>/dev/null || break
      given=()
      for monitor in primary second; do
        area_pixels "$shots/monitors-after.png" "${!monitor}"
        IFS='x+' read -r w h _ <<<"${!monitor}"
        [ "${desktop:-0}" -eq $((w * h)) ] || given+=("the $monitor monitor (${!monitor}) shows the desktop on ${desktop:-?} pixels of $((w * h)) after the end")
      done
      [ ${#given[@]} -eq 0 ] && break
      sleep 0.1
    done
    for fault in "${given[@]}"; do echo "FAIL ($case): $fault" >&2; done
    [ ${#given[@]} -eq 0 ] || exit 1
    ;;
  dpi)
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 ||
      fail "cannot scale the desktop"
    wineserver -w
    start_scr /s
    wait_for shows_the_show screen || fail "/s showed no show (colours $colours, lit $lit)"
    file=$shots/$case-screen.png
    # The box around what is lit: the whole screen, not the part a window sized in scaled units
    # would take (the picture's first and last rows may be black in low detail).
    box=$(convert "$file" -bordercolor black -border 1 -trim -format '%w %h' info:)
    read -r width height <<<"$box"
    [ "$width" -ge 1020 ] && [ "$height" -ge 760 ] || fail "the show covers ${width}x$height of the 1024x768 pixels"
    # Columns and rows that differ from the one before: at most the 640 x 480 picture's own where
    # it is scaled by whole pixels, nearly one per pixel where it was stretched with filtering.
    differing() {
      convert "$file" \( +clone -roll "$1" \) -compose difference -composite -colorspace gray -threshold 0 \
        -scale "$2" -threshold 0 -format '%[fx:round(mean*w*h)]' info:
    }
    columns=$(differing +1+0 1024x1!)
    rows=$(differing +0+1 1x768!)
    echo "the show covers ${width}x$height pixels, $columns columns and $rows rows"
    [ "$columns" -le 641 ] && [ "$rows" -le 481 ] || fail "the picture was stretched: $columns columns and $rows rows"
    xdotool key space
    expect_clean_exit "/s after a key" 100
    ;;
  *) fail "no such case" ;;
esac
echo "ok ($case)"
