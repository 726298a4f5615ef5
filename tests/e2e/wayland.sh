#!/usr/bin/env bash
# The saver on real Wayland compositors, each started headless by the test as a user of its own
# (wayland_session.sh; sway_server.sh, kwin_server.sh, mutter_server.sh, weston_server.sh):
#   wayland.sh harness      the test session itself: both of sway's outputs show its background
#                           on every pixel, at the configured modes; a virtual pointer and
#                           keyboard reach its seat; no X client started Xwayland
#   wayland.sh compositors  KWin, mutter and weston start with the outputs, shells and seats
#                           that the saver's cases on them count on
# and `flarnex s` started as a session's program is (DISPLAY set too, with an Xwayland to take it):
#   wayland.sh sway         on sway: both outputs covered, the show on the focused one between
#                           black bars in whole pixels, the other black; the modes unchanged; a
#                           Wayland client (no X client ever connected), no GL library loaded, at
#                           most 3 threads; a key ends it with status 0 and the desktop is back
#   wayland.sh signals      SIGTERM, SIGINT and SIGHUP end it with status 0 within the limit, and
#                           so does the compositor going away
#   wayland.sh scale        on the focused output at scale 2 the picture is drawn at the mode's
#                           1024x768 pixels, not stretched by the compositor
#   wayland.sh pointer      a pointer plugged in while it runs does not end it; the pointer's
#                           third movement does, with status 0, and so does a click on the black
#                           output
#   wayland.sh window       `flarnex --window` on sway: a toplevel of the compositor's own titled
#                           "Flarnex", the show drawn in it; a key does not end it, Escape does
#   wayland.sh hotplug      an output added while it runs is covered black; one taken away again
#                           leaves the show running on the others
#   wayland.sh swayidle     `swayidle -w timeout 1 'flarnex s'` starts it again after each idle
#                           timeout, and a key ends it each time with status 0
#   wayland.sh background   `flarnex --background`, as a screen locker runs it for each output: the
#                           show on the background layer of the output it is given, silent though
#                           the settings ask for sound; keys, pointer movements and clicks do not
#                           end it, SIGTERM does with status 0
#   wayland.sh sound        two `flarnex --background --sound`, as a locker runs one per output:
#                           one of them plays the sound, and not silence; SIGTERM ends both
#   wayland.sh kwin         on KWin, started by swayidle: both outputs' layer surfaces drawn
#   wayland.sh fractional   on KWin at scale 1.5 both outputs' surfaces are drawn at the 1920x1080
#                           pixels of their 1280x720 logical size (fractional scale and viewport)
#   wayland.sh mutter       on mutter (no layer shell) both outputs' full-screen toplevels drawn
#   wayland.sh weston       on weston (no seat) it does not crash: it runs, with one line on stderr
#                           saying so, until SIGTERM ends it with status 0
set -u
case=${1:?which case}
# The compositor is the test's own; no X display is needed.
E2E_WITHOUT_DISPLAY=1
. "$(dirname "$0")/saver_process.sh"
. "$(dirname "$0")/wayland_session.sh"
. "$(dirname "$0")/sway_server.sh"
. "$(dirname "$0")/kwin_server.sh"
. "$(dirname "$0")/mutter_server.sh"
. "$(dirname "$0")/weston_server.sh"

# What the compositor offers its clients, in one line: layer-shell or none, the seat or none,
# and each output's mode.
offers() {
  as_user wayland-info >"$home/info" 2>&1 || fail "wayland-info: $(tail -n 3 "$home/info")"
  local shell=none seat=none modes
  grep -q "'zwlr_layer_shell_v1'" "$home/info" && shell=layer-shell
  grep -q "'wl_seat'" "$home/info" && seat=seat
  modes=$(grep -o 'width: [0-9]* px, height: [0-9]* px' "$home/info" | awk '{print $2 "x" $5}' | tr '\n' ' ')
  echo "$shell $seat ${modes% }"
}

# Starts COMMAND as the session's user with the session's environment and the VAR=VALUE words
# given before it; its stderr goes to $home/stderr. Sets pid.
start_program() {
  "${as[@]}" env -i "${session_env[@]}" "$@" 2>"$home/stderr" &
  pid=$!
}

# Whether OUTPUT shows the show: every pixel covered, many colours, a hundredth of it not black.
shows_the_show() {
  look "$1"
  [ "${shown[background]}" -eq 0 ] && [ "${shown[colours]}" -gt 20 ] && [ "${shown[nonblack]}" -gt $((shown[total] / 100)) ]
}

# Whether OUTPUT is covered and black.
is_black() {
  look "$1"
  [ "${shown[nonblack]}" -eq 0 ]
}

# picture_in OUTPUT X Y W H: whether OUTPUT shows the show inside the box given (its place between
# the black bars) as the 640 x 480 picture scaled by whole output pixels: no more distinct columns
# and rows than the picture has, and not the few fewer of a smaller buffer stretched to the size.
picture_in() {
  shows_the_show "$1" || return 1
  local x y w h
  read -r x y w h <<<"${shown[picture]}"
  [ "$x" -ge "$2" ] && [ "$y" -ge "$3" ] && [ $((x + w)) -le $(($2 + $4)) ] && [ $((y + h)) -le $(($3 + $5)) ] &&
    [ "${shown[columns]}" -le 640 ] && [ "${shown[columns]}" -gt 560 ] &&
    [ "${shown[rows]}" -le 480 ] && [ "${shown[rows]}" -gt 420 ]
}

# The OpenGL, EGL and Vulkan libraries and graphics drivers the program (pid) has loaded. SDL
# itself links libgbm and libwayland-egl, which load none of them until asked to.
gl_libraries() {
  grep -oE '[^ /]*(libGL|libGLX|libEGL|libGLES|libOpenGL|libvulkan|_dri|libgallium|libLLVM)[^ /]*$' "/proc/$pid/maps" |
    sort -u |
    tr '\n' ' '
}

# drawn LOG ROLE_SIZE...: whether the program's surfaces, each given a role, are those named
# (`layer 1280x720`, `toplevel 1024x768`, in any order), each with a buffer of that size committed,
# one of them (the show) again and again, and the compositor has sent it no protocol error. Reads
# its WAYLAND_DEBUG log in LOG; sets `surfaces` to what it found.
drawn() {
  surfaces=$(awk -f "$(dirname "$0")/wayland/drawn_surfaces.awk" "$1")
  shift
  [ "$(echo "$surfaces" | awk '$4 >= 1 {print $1, $2}' | sort)" = "$(printf '%s\n' "$@" | sort)" ] &&
    echo "$surfaces" | awk '$4 >= 30 {found = 1} END {exit !found}' && ! grep -q '^error' <<<"$surfaces"
}

# start_swayidle [VAR=VALUE...]: swayidle, as the session's program, runs the saver (with the
# variables given) after a second without input, as a user's session does after five minutes. The
# saver's stderr goes to $session/home/stderr, its statuses to $session/home/statuses.
start_swayidle() {
  "${as[@]}" env -i "${session_env[@]}" swayidle -w timeout 1 \
    "$* $saver s 2>>$session/home/stderr; echo \$? >>$session/home/statuses" >"$home/swayidle.log" 2>&1 &
  others+=($!)
}

# idle_saver [PREVIOUS]: waits for a saver that swayidle started, other than the process PREVIOUS;
# sets pid. Fails when none comes.
idle_saver() {
  for _ in $(seq 100); do
    pid=$(pgrep -u "$(stat -c %u "$session/runtime")" -f "^$saver s\$")
    [ -n "$pid" ] && [ "$pid" != "${1:-}" ] && return 0
    sleep 0.1
  done
  pid=
  fail "swayidle did not start the saver: $(tail -n 5 "$home/swayidle.log")"
}

# Waits until the program (pid, not a child of ours) has ended; fails after the limit.
expect_gone_within_limit() {
  local start
  start=$(now_ms)
  while running && [ $(($(now_ms) - start)) -lt $limit_ms ]; do sleep 0.01; done
  running && fail "$1: still running after $limit_ms ms"
  elapsed=$(($(now_ms) - start))
}

case "$case" in
  harness)
    start_sway
    # HEADLESS-2's 512 x 384 logical pixels at scale 2 are read at the mode's full size.
    for output in HEADLESS-1:1280x720 HEADLESS-2:1024x768; do
      look "${output%:*}"
      [ "${shown[size]}" = "${output#*:}" ] && [ "${shown[background]}" = "${shown[total]}" ] ||
        fail "${output%:*} does not show the background alone at ${output#*:}: $seen"
    done
    pointer_start
    sway_msg -r -t get_inputs | jq -e 'any(.[]; .type == "pointer")' >/dev/null ||
      fail "sway's seat has no pointer: $(sway_msg -t get_inputs)"
    pointer move 10 0
    pointer click
    pointer_stop
    type_key space
    xwayland_started && fail "Xwayland started, though no X client connected"
    echo "ok ($case)"
    ;;
  compositors)
    for compositor in "kwin:layer-shell seat 1280x720 1280x720" "mutter:none seat 1280x720 1024x768" \
      "weston:none none 1024x640"; do
      name=${compositor%%:*}
      "start_$name"
      [ "$(offers)" = "${compositor#*:}" ] || fail "$name offers: $(offers)"
      stop_compositor
    done
    echo "ok ($case)"
    ;;
  sway)
    start_sway
    before=$(output_modes)
    start_program "$saver" s
    wait_for shows_the_show HEADLESS-1 || fail "the focused output HEADLESS-1 does not show the show: $seen"
    # 640 x 480 in 1280 x 720: 960 x 720 between bars of 160.
    wait_for picture_in HEADLESS-1 160 0 960 720 || fail "HEADLESS-1 does not show the picture in 960x720+160+0: $seen"
    wait_for is_black HEADLESS-2 || fail "HEADLESS-2 is not covered black: $seen"
    [ "$(output_modes)" = "$before" ] || fail "the modes changed: $(output_modes)"
    xwayland_started && fail "the saver went through Xwayland: an X client connected"
    [ -z "$(gl_libraries)" ] || fail "GL libraries are loaded: $(gl_libraries)"
    threads=$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")
    [ "$threads" -le 3 ] || fail "$threads threads"
    type_key space
    expect_exit_within_limit "a key"
    [ "$(output_modes)" = "$before" ] || fail "the modes changed after it ended: $(output_modes)"
    for output in HEADLESS-1 HEADLESS-2; do
      look "$output"
      [ "${shown[background]}" = "${shown[total]}" ] || fail "$output is still covered after the end: $seen"
    done
    echo "ok ($case: $threads threads; ended $elapsed ms after the key)"
    ;;
  signals)
    start_sway
    times=
    for signal in TERM INT HUP; do
      start_program "$saver" s
      wait_for shows_the_show HEADLESS-1 || fail "SIG$signal: HEADLESS-1 does not show the show: $seen"
      kill -"$signal" "$pid"
      expect_exit_within_limit "SIG$signal"
      times+=" SIG$signal $elapsed ms,"
    done
    start_program "$saver" s
    wait_for shows_the_show HEADLESS-1 || fail "HEADLESS-1 does not show the show: $seen"
    # As when the compositor crashes.
    kill -KILL "$compositor_pid"
    expect_exit_within_limit "the compositor gone"
    echo "ok ($case:$times the compositor gone $elapsed ms)"
    ;;
  scale)
    start_sway
    sway_msg -q focus output HEADLESS-2 || fail "cannot focus HEADLESS-2"
    start_program "$saver" s
    wait_for picture_in HEADLESS-2 0 0 1024 768 ||
      fail "HEADLESS-2 at scale 2 does not show the picture at its 1024x768 pixels: $seen"
    columns=${shown[columns]}
    wait_for is_black HEADLESS-1 || fail "HEADLESS-1 is not covered black: $seen"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case: $columns distinct columns)"
    ;;
  pointer)
    start_sway
    start_program "$saver" s
    wait_for shows_the_show HEADLESS-1 || fail "HEADLESS-1 does not show the show: $seen"
    pointer_start
    sleep 0.5
    running || fail "a pointer plugged in ended it"
    # Its first movement brings it onto the show's surface; that entering is no movement.
    for movement in 1 2; do
      pointer move 10 0
      sleep 0.3
      running || fail "movement $movement ended it"
    done
    pointer move 10 0
    expect_exit_within_limit "the third movement"
    moved_ms=$elapsed
    # The black output is the saver's too: wherever the pointer is, 1400 to the right is on
    # HEADLESS-2 (1280 to 1792), and a click there ends it.
    start_program "$saver" s
    wait_for is_black HEADLESS-2 || fail "HEADLESS-2 is not covered black: $seen"
    pointer move 1400 0
    sleep 0.3
    running || fail "the pointer coming over to HEADLESS-2 ended it"
    pointer click
    expect_exit_within_limit "a click on HEADLESS-2"
    pointer_stop
    echo "ok ($case: ended $moved_ms ms after the third movement, $elapsed ms after a click on the black output)"
    ;;
  window)
    start_sway
    start_program "$saver" --window
    window=
    for _ in $(seq 50); do
      window=$(sway_msg -r -t get_tree | jq -r '.. | objects | select(.app_id? == "flarnex") | "\(.name) \(.shell)"')
      [ -n "$window" ] && break
      sleep 0.1
    done
    [ "$window" = "Flarnex xdg_shell" ] || fail "no xdg-shell window titled Flarnex: '$window'"
    wait_for shows_the_show HEADLESS-1 || fail "the window does not show the show: $seen"
    type_key space
    sleep 0.3
    running || fail "a key ended it"
    type_key Escape
    expect_exit_within_limit "Escape"
    echo "ok ($case)"
    ;;
  hotplug)
    start_sway
    start_program "$saver" s
    wait_for shows_the_show HEADLESS-1 || fail "HEADLESS-1 does not show the show: $seen"
    add_output
    wait_for is_black HEADLESS-3 || fail "the added HEADLESS-3 is not covered black: $seen"
    sway_msg -q output HEADLESS-3 disable || fail "cannot take HEADLESS-3 away"
    sleep 0.5
    wait_for shows_the_show HEADLESS-1 || fail "HEADLESS-1 no longer shows the show: $seen"
    wait_for is_black HEADLESS-2 || fail "HEADLESS-2 is no longer covered black: $seen"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case)"
    ;;
  swayidle)
    start_sway
    statuses=$session/home/statuses
    start_swayidle
    previous=
    for cycle in 1 2 3; do
      idle_saver "$previous"
      wait_for shows_the_show HEADLESS-1 || fail "cycle $cycle: HEADLESS-1 does not show the show: $seen"
      type_key space
      expect_gone_within_limit "cycle $cycle: a key"
      previous=$pid
    done
    pid=
    for _ in $(seq 50); do [ "$(wc -l <"$statuses" 2>/dev/null)" -ge 3 ] 2>/dev/null && break; sleep 0.1; done
    [ "$(head -n 3 "$statuses" | tr '\n' ' ')" = "0 0 0 " ] || fail "the saver's statuses: $(tr '\n' ' ' <"$statuses")"
    echo "ok ($case: 3 cycles)"
    ;;
  background)
    start_sway
    # A locker hosts its backgrounds on a desktop of its own, where nothing else is on that
    # layer: sway's background client goes first.
    kill "$(pgrep -s "$compositor_pid" -x swaybg)" || fail "no swaybg to stop"
    mkdir -p "$session/config/Flarnex Screen Saver"
    printf '[Settings]\nSound=1\nHigh Detail=0\n' >"$session/config/Flarnex Screen Saver/Flarnex.ini"
    chown -R "$(stat -c %u:%g "$session/runtime")" "$session/config"
    start_program WAYLAND_DEBUG=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$session/home/audio.raw" "$saver" --background
    wait_for drawn "$home/stderr" "background 1280x720" || fail "the surfaces drawn are not one background: $(echo $surfaces)"
    wait_for shows_the_show HEADLESS-1 || fail "HEADLESS-1 does not show the show: $seen"
    type_key space
    pointer_start
    for movement in 1 2 3 4; do pointer move 20 10; done
    pointer click
    sleep 0.5
    running || fail "input ended it: $(tail -n 5 "$home/stderr")"
    [ -e "$session/home/audio.raw" ] && fail "it played sound"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    pointer_stop
    echo "ok ($case)"
    ;;
  sound)
    start_sway
    savers=()
    for n in 1 2; do
      "${as[@]}" env -i "${session_env[@]}" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$session/home/audio.$n" \
        "$saver" --background --sound 2>>"$home/stderr" &
      savers+=($!)
    done
    others+=("${savers[@]}")
    sleep 3
    played=$(find "$session/home" -name 'audio.*' -size +0 | wc -l)
    [ "$played" -eq 1 ] || fail "$played of the two savers played sound"
    peak=$(sox -t raw -r 44100 -e signed -b 16 -c 2 "$(find "$session/home" -name 'audio.*' -size +0)" -n stat 2>&1 |
      sed -n 's/^Maximum amplitude: *//p')
    awk -v p="${peak:-0}" 'BEGIN { exit !(p > 0.01) }' || fail "the sound is silent (peak $peak)"
    for pid in "${savers[@]}"; do
      running || fail "a saver ended before SIGTERM: $(tail -n 5 "$home/stderr")"
      kill -TERM "$pid"
      expect_exit_within_limit "SIGTERM"
    done
    echo "ok ($case: peak $peak)"
    ;;
  kwin)
    start_kwin
    # KWin tells idle programs as sway does: swayidle starts the saver there too.
    start_swayidle WAYLAND_DEBUG=1
    idle_saver
    wait_for drawn "$session/home/stderr" "layer 1280x720" "layer 1280x720" ||
      fail "the surfaces drawn are not two 1280x720 layers: $(echo $surfaces)"
    kill -TERM "$pid"
    expect_gone_within_limit "SIGTERM"
    for _ in $(seq 50); do [ -s "$session/home/statuses" ] && break; sleep 0.1; done
    [ "$(cat "$session/home/statuses" 2>/dev/null)" = 0 ] || fail "status $(cat "$session/home/statuses" 2>/dev/null)"
    echo "ok ($case: $(echo $surfaces))"
    ;;
  fractional)
    start_kwin --scale 1.5
    start_program WAYLAND_DEBUG=1 "$saver" s
    wait_for drawn "$home/stderr" "layer 1920x1080" "layer 1920x1080" ||
      fail "the surfaces drawn are not two 1920x1080 layers: $(echo $surfaces)"
    grep -q -- '-> wp_viewport@[0-9]*\.set_destination(1280, 720)' "$home/stderr" ||
      fail "no viewport shows the buffers at 1280x720"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case: $(echo $surfaces))"
    ;;
  mutter)
    start_mutter
    start_program WAYLAND_DEBUG=1 "$saver" s
    wait_for drawn "$home/stderr" "toplevel 1280x720" "toplevel 1024x768" ||
      fail "the surfaces drawn are not toplevels of 1280x720 and 1024x768: $(echo $surfaces)"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case: $(echo $surfaces))"
    ;;
  weston)
    start_weston
    start_program "$saver" s
    sleep 3
    running || { wait "$pid"; fail "it ended by itself, status $?: $(tail -n 20 "$home/stderr")"; }
    [ "$(wc -l <"$home/stderr")" -eq 1 ] || fail "not one line on stderr: $(tail -n 20 "$home/stderr")"
    kill -TERM "$pid"
    expect_exit_within_limit "SIGTERM"
    echo "ok ($case: $(cat "$home/stderr"))"
    ;;
  *) fail "unknown case" ;;
esac
