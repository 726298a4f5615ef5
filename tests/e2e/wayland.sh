#!/usr/bin/env bash
# The saver on real Wayland compositors, each started headless by the test as a user of its own
# (wayland_session.sh; sway_server.sh, kwin_server.sh, mutter_server.sh, weston_server.sh):
#   wayland.sh harness      the test session itself: both of sway's outputs show its background
#                           on every pixel, at the configured modes; a virtual pointer and
#                           keyboard reach its seat; no X client started Xwayland
#   wayland.sh compositors  KWin, mutter and weston start with the outputs, shells and seats
#                           that the saver's cases on them count on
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
  *) fail "unknown case" ;;
esac
