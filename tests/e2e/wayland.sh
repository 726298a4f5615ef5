#!/usr/bin/env bash
# The saver on real Wayland compositors, each started headless by the test as a user of its own
# (wayland_session.sh; sway_server.sh, kwin_server.sh, mutter_server.sh, weston_server.sh):
#   wayland.sh harness      the test session itself: both of sway's outputs show its background
#                           on every pixel, at the configured modes; a virtual pointer and
#                           keyboard reach its seat; no X client started Xwayland
#   wayland.sh compositors  KWin, mutter and weston start with the outputs, shells and seats
#                           that the saver's cases on them count on
# and `flarnex s` started as a session's program is (DISPLAY set too, with an Xwayland to take it):
#   wayland.sh signals      SIGTERM, SIGINT and SIGHUP end it with status 0 within the limit, and
#                           so does the compositor going away
#   wayland.sh swayidle     `swayidle -w timeout 1 'flarnex s'` starts it again after each idle
#                           timeout, and a key ends it each time with status 0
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
  swayidle)
    start_sway
    statuses=$session/home/statuses
    "${as[@]}" env -i "${session_env[@]}" swayidle -w timeout 1 "$saver s; echo \$? >>$statuses" \
      >"$home/swayidle.log" 2>&1 &
    others+=($!)
    previous=
    for cycle in 1 2 3; do
      pid=
      for _ in $(seq 100); do
        pid=$(pgrep -u "$(stat -c %u "$session/runtime")" -f "^$saver s\$")
        [ -n "$pid" ] && [ "$pid" != "$previous" ] && break
        pid=
        sleep 0.1
      done
      [ -n "$pid" ] || fail "cycle $cycle: swayidle did not start the saver: $(tail -n 5 "$home/swayidle.log")"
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
  *) fail "unknown case" ;;
esac
