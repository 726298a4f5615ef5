# Helpers for the tests on mutter, headless, sourced after wayland_session.sh.
#   start_mutter   mutter on its own session bus with two virtual monitors side by side,
#                  1280x720 and 1024x768, Wayland only. Skips (77) when mutter cannot start.
start_mutter() {
  start_compositor dbus-run-session -- mutter --headless --virtual-monitor 1280x720 --virtual-monitor 1024x768 \
    --wayland --no-x11 --wayland-display wayland-mutter
  wait_socket wayland-mutter mutter
  session_env+=(WAYLAND_DISPLAY=wayland-mutter)
}
