# Sourced by test.sh: builds whose output goes to a log, shown only when they fail, and blocks of
# tests reported as progress, every failure with its output, and one summary line per block.
#
#   quietly LABEL LOG COMMAND...        run COMMAND with its output in LOG
#   run_block NAME DIR [CTEST ARGS...]  run ctest in the build folder DIR; the arguments that
#                                       test.sh was given (FLARNEX_CTEST_ARGS) come last
#   chosen_tests DIR [CTEST ARGS...]    how many tests of DIR the arguments and test.sh's choose
#   report_total                        the line over all blocks; returns non-zero on any failure
#                                       (a test that fails in several blocks counts as one failure)
#
# Variables set for a block go before it: DISPLAY=:5 run_block "e2e" build -L e2e
# Each block's full ctest output is in DIR/test-logs/NAME.log.

FLARNEX_CTEST_ARGS=()
flarnex_test_report=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/test-report.awk
flarnex_passed=0 flarnex_failed=0 flarnex_skipped=0 flarnex_blocks=0 flarnex_broken=0
# The names of the failed tests of every block, one a line.
flarnex_failures=$(mktemp)

quietly() {
  local label=$1 log=$2
  shift 2
  mkdir -p "$(dirname "$log")"
  echo "$label" >&2
  if ! "$@" >"$log" 2>&1; then
    # Everything but the progress lines: the errors, warnings and CMake's own messages.
    grep -Ev '^\[[0-9]+/[0-9]+\] |^\[ *[0-9]+%\] |^-- ' "$log" >&2 || true
    echo "test.sh: $label failed; all of its output is in ${log#"$FLARNEX_ROOT"/}" >&2
    exit 1
  fi
}

run_block() {
  local name=$1 dir=$2
  shift 2
  local log
  log="$FLARNEX_ROOT/$dir/test-logs/$(echo "$name" | tr -cs 'A-Za-z0-9' '-' | sed 's/^-//; s/-$//').log"
  mkdir -p "$(dirname "$log")"
  local start=$SECONDS result
  if [ ! -f "$FLARNEX_ROOT/$dir/CTestTestfile.cmake" ]; then
    echo "$name: $dir holds no build with tests" >&2
    flarnex_broken=$((flarnex_broken + 1)) flarnex_blocks=$((flarnex_blocks + 1))
    return 0
  fi
  result=$(ctest --test-dir "$FLARNEX_ROOT/$dir" --output-on-failure "$@" "${FLARNEX_CTEST_ARGS[@]}" 2>&1 |
    awk -v name="$name" -v logfile="$log" -v failures="$flarnex_failures" -v tty="$([ -t 2 ] && echo 1 || echo 0)" \
      -f "$flarnex_test_report"
    echo "${PIPESTATUS[0]} ${PIPESTATUS[1]}")
  local passed=0 failed=0 skipped=0 status=1 reported=1
  read -r passed failed skipped status reported <<<"$(echo $result)"
  if ! [[ "$passed $failed $skipped $status $reported" =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+\ 0$ ]]; then
    echo "test.sh: the report of $name could not be read: $result" >&2
    passed=0 failed=0 skipped=0 status=1
  fi
  if [ "$status" -ne 0 ] && [ "$failed" -eq 0 ]; then
    # ctest itself failed (no such folder, a test program missing): its last words tell why.
    tail -n 20 "$log" >&2
    flarnex_broken=$((flarnex_broken + 1))
  fi
  local line="$name: $passed passed, $failed failed"
  [ "$skipped" -eq 0 ] || line+=", $skipped skipped"
  [ "$status" -eq 0 ] || [ "$failed" -ne 0 ] || line+=", ctest failed (status $status)"
  echo "$line in $((SECONDS - start)) s (log: ${log#"$FLARNEX_ROOT"/})" >&2
  flarnex_passed=$((flarnex_passed + passed))
  flarnex_failed=$((flarnex_failed + failed))
  flarnex_skipped=$((flarnex_skipped + skipped))
  flarnex_blocks=$((flarnex_blocks + 1))
}

chosen_tests() {
  local dir=$1
  shift
  ctest --test-dir "$FLARNEX_ROOT/$dir" -N "$@" "${FLARNEX_CTEST_ARGS[@]}" 2>/dev/null |
    sed -n 's/^Total Tests: //p' | grep . || echo 0
}

report_total() {
  local failed
  failed=$(sort -u "$flarnex_failures" | grep -c . || true)
  rm -f "$flarnex_failures"
  local line="total: $flarnex_passed passed, $failed failed"
  [ "$failed" -eq "$flarnex_failed" ] || line+=" ($flarnex_failed results in all blocks)"
  [ "$flarnex_skipped" -eq 0 ] || line+=", $flarnex_skipped skipped"
  [ "$flarnex_broken" -eq 0 ] || line+=", $flarnex_broken block(s) broken"
  echo "$line in $flarnex_blocks blocks, $((SECONDS / 60)) min $((SECONDS % 60)) s" >&2
  [ "$failed" -eq 0 ] && [ "$flarnex_broken" -eq 0 ]
}
