# Helpers for the tests on Wayland compositors. A compositor and its clients run as a user of
# their own, as on a desktop (sway refuses to run as root): as `nobody` when the tests run as
# root, else as the user running them. Sourced after saver_process.sh (which sets `home`). It sets
#   session   the user's folders: home/, config/ (XDG_CONFIG_HOME) and runtime/ (XDG_RUNTIME_DIR,
#             0700), where the compositor makes its socket, so parallel runs never meet
#   saver     the program, copied where that user can run it
# and the functions below. A compositor's helpers add to `session_env` what its clients are given
# (WAYLAND_DISPLAY, and SWAYSOCK and DISPLAY on sway).
#   as_user COMMAND...          runs COMMAND as that user with the session's environment only
#   start_compositor CMD...     starts CMD as that user in a process group of its own, which is
#                               stopped at the end with everything it started; its output goes
#                               to $home/compositor.log; sets compositor_pid
#   stop_compositor             stops it earlier; the session's environment is as before it
#   wait_socket NAME WHAT       waits for the socket NAME in the runtime folder; skips the test
#                               (status 77) when WHAT, the compositor, ends or never makes it
session=$home/session
mkdir -p "$session/home" "$session/config" "$session/runtime"
chmod 700 "$session/runtime"
# The user must reach everything it runs: the scratch folder, and copies of the program and of
# LeakSanitizer's list (a checkout under root's home is not readable by others).
chmod 755 "$home"
saver=$home/flarnex
cp "$build/flarnex" "$saver"
cp "${FLARNEX_SOURCE_DIR:?}/tests/lsan.supp" "$home/lsan.supp"
chmod 755 "$saver"
chmod 644 "$home/lsan.supp"
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$session"
  as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
session_env=(PATH=/usr/local/bin:/usr/bin:/bin HOME="$session/home" XDG_CONFIG_HOME="$session/config"
  XDG_RUNTIME_DIR="$session/runtime" SDL_AUDIODRIVER="$SDL_AUDIODRIVER"
  LSAN_OPTIONS="suppressions=$home/lsan.supp:print_suppressions=0")
[ -n "${ASAN_OPTIONS:-}" ] && session_env+=(ASAN_OPTIONS="$ASAN_OPTIONS")
[ -n "${UBSAN_OPTIONS:-}" ] && session_env+=(UBSAN_OPTIONS="$UBSAN_OPTIONS")
session_base=("${session_env[@]}")
compositor_pid=

as_user() { "${as[@]}" env -i "${session_env[@]}" "$@"; }

stop_compositor() {
  [ -n "$compositor_pid" ] || return 0
  kill -TERM -- "-$compositor_pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 -- "-$compositor_pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL -- "-$compositor_pid" 2>/dev/null
  compositor_pid=
  session_env=("${session_base[@]}")
}
trap 'stop_compositor; [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; for p in "${others[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$home"' EXIT

start_compositor() {
  # setsid makes it the leader of a new process group (and session), so that the compositor,
  # its session bus and the helpers it starts all go at the end, whatever it does with signals.
  setsid "${as[@]}" env -i "${session_env[@]}" "$@" >"$home/compositor.log" 2>&1 &
  compositor_pid=$!
  # Its end is watched through its process group; the shell need not report how it went (sway
  # and its Xwayland may crash on the way out).
  disown "$compositor_pid"
}

wait_socket() {
  local name=$1 what=$2
  for _ in $(seq 150); do
    [ -S "$session/runtime/$name" ] && return 0
    kill -0 "$compositor_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "SKIP: $what did not start: $(tail -n 5 "$home/compositor.log" 2>/dev/null)" >&2
  exit 77
}
