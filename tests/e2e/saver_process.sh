# Helpers for the e2e scripts, which run the program on the X display that DISPLAY names (a
# script that needs none sets E2E_WITHOUT_DISPLAY first) with a settings folder of their own.
# Sourced. It sets
#   build     the build folder        home  a scratch folder, XDG_CONFIG_HOME, removed at the end
#   pid       the program under test, stopped at the end if it still runs
#   limit_ms  how long the program may take to end when told to: a second, or
#             FLARNEX_E2E_EXIT_LIMIT_MS for builds that are slow to start and stop (sanitizers)
# and the functions below. Other programs a script starts go into `others`, stopped at the end too.
build=${FLARNEX_BUILD_DIR:?}
[ -n "${E2E_WITHOUT_DISPLAY:-}" ] || [ -n "${DISPLAY:-}" ] || { echo "no DISPLAY to run the program on" >&2; exit 1; }
home=$(mktemp -d)
pid=
others=()
# A script that leaves more behind defines at_end, which runs first.
trap 'declare -F at_end >/dev/null && at_end; [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null; for p in "${others[@]}"; do kill "$p" 2>/dev/null; done; rm -rf "$home"' EXIT
export XDG_CONFIG_HOME=$home
# The show may not find a sound device here; it then runs silent.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
limit_ms=${FLARNEX_E2E_EXIT_LIMIT_MS:-1000}

# Fails the script; a script with cases sets `case`, which the message names.
fail() { echo "FAIL${case:+ ($case)}: $*" >&2; exit 1; }

running() { kill -0 "$pid" 2>/dev/null; }

# Waits for a visible window of the program; prints its id. Fails when none appears.
wait_window() {
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    running || fail "the program ended before its window appeared"
    sleep 0.1
  done
  fail "no window of the program appeared"
}

# Starts `flarnex s` and waits until its window is on the screen; sets pid.
start_saver() {
  "$build/flarnex" s &
  pid=$!
  wait_window >/dev/null
}

# expect_clean_exit WHAT [TENTHS]: waits up to TENTHS tenths of a second (30 unless given) for
# the program to end, which it must do with status 0.
expect_clean_exit() {
  for _ in $(seq "${2:-30}"); do
    running || break
    sleep 0.1
  done
  running && fail "$1: the program is still running"
  wait "$pid"
  local status=$?
  pid=
  [ "$status" -eq 0 ] || fail "$1: status $status"
}

# Milliseconds since the epoch.
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Waits for the program (pid) to end after a signal or the host's doing; fails after the limit.
# Sets `elapsed` to how long it took.
expect_exit_within_limit() {
  local what=$1 start rc
  start=$(now_ms)
  while running && [ $(($(now_ms) - start)) -lt $limit_ms ]; do sleep 0.01; done
  running && fail "$what: still running after $limit_ms ms"
  elapsed=$(($(now_ms) - start))
  wait "$pid"
  rc=$?
  pid=
  [ "$rc" -eq 0 ] || fail "$what: status $rc: $(tail -n 20 "$home/stderr")"
}

# wait_for COMMAND...: waits up to ten seconds until COMMAND succeeds; fails when the program
# (pid) ends first, returns non-zero when COMMAND never does.
wait_for() {
  for _ in $(seq 100); do
    "$@" && return 0
    running || fail "the saver ended: $(tail -n 20 "$home/stderr" 2>/dev/null)"
    sleep 0.1
  done
  return 1
}

# Whether the screen shows a picture: more than 16 colours, and more than a quarter of it not
# black. Sets `shown` to what the probe saw.
shows_a_picture() {
  local colours nonblack total
  shown=$("$build/tests/screen_probe") || return 1
  read -r _ colours _ nonblack _ total _ <<<"$shown"
  [ "$colours" -gt 16 ] && [ "$nonblack" -gt $((total / 4)) ]
}

# Waits until the show has drawn its picture, so that it has started and input counts; fails
# after wait_for's ten seconds.
wait_for_the_show() { wait_for shows_a_picture || fail "the show drew no picture ($shown)"; }
