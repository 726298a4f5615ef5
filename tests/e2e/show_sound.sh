#!/usr/bin/env bash
# The show with "Sound" on, under the X display that DISPLAY names: after five seconds the screen
# shows a picture (not black, not one colour) and the sound device has been given sound; a key
# closes the saver with status 0 and the screen is black again. Xvfb has no graphics driver, so
# the show draws the window's pixels itself: no OpenGL is loaded, and no thread runs but the
# show's and the sound's.
set -u
. "$(dirname "$0")/saver_process.sh"

mkdir -p "$home/Flarnex Screen Saver"
printf '[Settings]\nSound=1\nHigh Detail=1\n' >"$home/Flarnex Screen Saver/Flarnex.ini"
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE=$home/audio.raw

probe() { "$build/tests/screen_probe"; }
before=$(probe) || fail "cannot look at the screen"

xdotool mousemove 5 5
"$build/flarnex" s &
pid=$!
sleep 5
running || fail "the show ended by itself"
! grep -qE 'libGLX?[._]|_dri\.so' "/proc/$pid/maps" || fail "OpenGL was loaded on a display without a graphics driver"
threads=$(ls "/proc/$pid/task" | wc -l)
[ "$threads" -le 2 ] || fail "the show runs $threads threads: $(cat /proc/$pid/task/*/comm | tr '\n' ' ')"

shown=$(probe) || fail "cannot look at the screen"
read -r _ colours _ nonblack _ total <<<"$shown"
[ "$colours" -gt 16 ] || fail "the screen holds $colours colours ($shown)"
[ "$nonblack" -gt $((total / 4)) ] || fail "the screen is mostly black ($shown)"

[ -s "$home/audio.raw" ] || fail "no sound reached the device"
# Silence is all zero bytes; the music and the intro are not.
loud=$(head -c 4000000 "$home/audio.raw" | tr -d '\000' | wc -c)
[ "$loud" -gt 10000 ] || fail "the sound device was given only silence"

xdotool key space
expect_clean_exit "a key" 50

sleep 0.3
after=$(probe) || fail "cannot look at the screen"
[ "$after" = "$before" ] || fail "the screen was not given back: $after (before: $before)"
echo "PASS: $shown, $loud bytes of sound"
