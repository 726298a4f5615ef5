# Helpers for the tests on KWin, virtual (no screen), sourced after wayland_session.sh.
#   start_kwin [OPTION...]   KWin on its own session bus with two 1280x720 outputs side by side,
#                Virtual-0 and Virtual-1, and the options given (`--scale 1.5`). Skips (77) when
#                KWin cannot start.
start_kwin() {
  # KWin's binary carries a file capability, which a process whose user was changed may not
  # take up: the exec fails. A copy is a plain program.
  cp "$(command -v kwin_wayland)" "$home/kwin_wayland"
  chmod 755 "$home/kwin_wayland"
  start_compositor dbus-run-session -- "$home/kwin_wayland" --virtual --width 1280 --height 720 \
    --output-count 2 --socket wayland-kwin --no-lockscreen "$@"
  wait_socket wayland-kwin KWin
  session_env+=(WAYLAND_DISPLAY=wayland-kwin)
}
