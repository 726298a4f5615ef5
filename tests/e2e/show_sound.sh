#!/usr/bin/env bash
# The show with "Sound" on, under the X display that DISPLAY names: the screen comes to show a
# picture (not black, not one colour) and the sound device to be given sound; a key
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
# Silence is all zero bytes; the music and the intro are not.
loud_bytes() { head -c 4000000 "$home/audio.raw" 2>/dev/null | tr -d '\000' | wc -c; }
given_sound() { [ "$(loud_bytes)" -gt 10000 ]; }

xdotool mousemove 5 5
"$build/flarnex" s &
pid=$!
wait_for_the_show
wait_for given_sound || fail "the sound device was given only silence ($(loud_bytes) bytes of sound)"
! grep -qE 'libGLX?[._]|_dri\.so' "/proc/$pid/maps" || fail "OpenGL was loaded on a display without a graphics driver"
threads=$(ls "/proc/$pid/task" | wc -l)
[ "$threads" -le 2 ] || fail "the show runs $threads threads: $(cat /proc/$pid/task/*/comm | tr '\n' ' ')"

shows_a_picture || fail "the screen shows no picture now ($shown)"
loud=$(loud_bytes)

xdotool key space
expect_clean_exit "a key" 50

# The X server repaints what the saver's window covered soon after the window goes.
given_back() { after=$(probe) && [ "$after" = "$before" ]; }
for _ in $(seq 30); do given_back && break; sleep 0.1; done
given_back || fail "the screen was not given back: $after (before: $before)"
echo "PASS: $shown, $loud bytes of sound"
