# Helpers for the tests on weston, headless, sourced after wayland_session.sh.
#   start_weston   weston with one 1024x640 output and no seat: the headless backend has no input
#                  devices. Skips (77) when weston cannot start.
start_weston() {
  start_compositor weston --backend=headless-backend.so --no-config --socket=wayland-weston
  wait_socket wayland-weston weston
  session_env+=(WAYLAND_DISPLAY=wayland-weston)
}
