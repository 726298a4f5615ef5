#!/usr/bin/env bash
# Installs what is missing, builds the program three ways (plain, with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the program alone with CMake's default generator), the fuzz
# targets with clang and the Windows build with MinGW-w64, runs the unit tests and the e2e tests
# (under an Xvfb of its own) in both full builds, the Windows build's tests and flarnex.scr's e2e
# cases under Wine, and every fuzz target for a few seconds. Extra arguments go to every ctest run
# and choose tests (for example -R ManualClock or -L display); then only the trees that hold a
# chosen test are built (the plain one always: the others' lists and the fuzz seeds come from it).
#
# One test quickly:
#   ./test.sh -R ScalesTest.PanValues             the whole set-up, only the trees it runs in
#   ctest --test-dir build -R ScalesTest          after a build, without the set-up
#   build/tests/dsndmgr_test --gtest_filter='ScalesTest.*'
#
# The terminal shows each block's progress, every failure with its output and one line per block;
# build output and every test's result line go to logs in the build folders.
set -euo pipefail
source "$(dirname "$0")/tools/setup-common.sh"
source "$FLARNEX_ROOT/tools/test-blocks.sh"
FLARNEX_CTEST_ARGS=("$@")
flarnex_install_packages "${FLARNEX_BUILD_PACKAGES[@]}" "${FLARNEX_TEST_PACKAGES[@]}" "${FLARNEX_WINDOWS_PACKAGES[@]}"
quietly "building: plain" "$FLARNEX_ROOT/build/build.log" flarnex_build build
# With a choice of tests, a tree none of them runs in is not built. The sanitizer build holds the
# plain build's tests; the fuzz targets are known once their tree is configured.
build_asan=1 build_fuzz=1 build_windows=1
if [ "${#FLARNEX_CTEST_ARGS[@]}" -gt 0 ]; then
  [ "$(chosen_tests build -LE fuzz)" -gt 0 ] || build_asan=0
  quietly "configuring: Windows" "$FLARNEX_ROOT/build-windows/build.log" flarnex_configure build-windows -G Ninja \
    "${FLARNEX_WINDOWS_OPTIONS[@]}"
  [ "$(chosen_tests build-windows)" -gt 0 ] || build_windows=0
  quietly "configuring: fuzz targets" "$FLARNEX_ROOT/build-fuzz/build.log" flarnex_configure build-fuzz -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFLARNEX_FUZZ=ON -DFLARNEX_WERROR=OFF
  [ "$(chosen_tests build-fuzz -L fuzz)" -gt 0 ] || build_fuzz=0
fi
if [ "$build_asan" = 1 ]; then
  quietly "building: sanitizers" "$FLARNEX_ROOT/build-asan/build.log" \
    flarnex_build build-asan -DFLARNEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
fi
# Only the program, so that a build which works with Ninja alone cannot come back. No test runs
# there, so a choice of tests leaves it out.
if [ "${#FLARNEX_CTEST_ARGS[@]}" -eq 0 ]; then
  quietly "building: the program with CMake's default generator" "$FLARNEX_ROOT/build-default/build.log" \
    flarnex_build_program build-default
fi
# The fuzz targets, with clang (warnings are the other builds' business); their seeds come from
# the plain build's generated pictures and sounds.
if [ "$build_fuzz" = 1 ]; then
  quietly "building: fuzz targets" "$FLARNEX_ROOT/build-fuzz/build.log" \
    flarnex_build build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DFLARNEX_FUZZ=ON -DFLARNEX_WERROR=OFF
fi
if [ "$build_windows" = 1 ]; then
  quietly "building: Windows" "$FLARNEX_ROOT/build-windows/build.log" flarnex_build_windows build-windows
fi

# A display number nobody uses.
display=
xvfb_pid=
trap '[ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }' EXIT
for n in $(seq 90 199); do
  [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
  # -noreset: the server would otherwise restart whenever its last client leaves, between tests.
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    xdpyinfo -display ":$n" >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  # Another run may have taken the same free number at the same moment; then the server that
  # answers is theirs (its lock names it), ours ends, and the next number is tried.
  if xdpyinfo -display ":$n" >/dev/null 2>&1 && [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ]; then
    display=$n
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
[ -n "$display" ] || { echo "test.sh: Xvfb did not start on a free display number" >&2; exit 1; }

jobs=$(nproc)
if [ "$build_asan" = 1 ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_block "unit tests, sanitizers" build-asan -LE e2e -j "$jobs"
fi
DISPLAY=":$display" run_block "unit tests" build -LE e2e -j "$jobs"
# The e2e tests share one screen, so they run one after another.
DISPLAY=":$display" run_block "e2e tests" build -L e2e
# The same against the sanitizer build. This debug build is slower to start and to stop, so the
# real X server's cases give it three seconds to end instead of one.
if [ "$build_asan" = 1 ]; then
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 DISPLAY=":$display" \
    FLARNEX_E2E_EXIT_LIMIT_MS=3000 run_block "e2e tests, sanitizers" build-asan -L e2e
fi
# The Windows build's tests under Wine, in a prefix made fresh for this run before they start, so
# that no test's wait includes its making; among them flarnex.scr's e2e cases, each on an Xvfb and
# in a prefix of its own, so they run beside the rest.
if [ "$build_windows" = 1 ]; then
  rm -rf "$FLARNEX_ROOT/build-windows/wine-prefix"
  FLARNEX_WINEPREFIX="$FLARNEX_ROOT/build-windows/wine-prefix" "$FLARNEX_ROOT/tools/wine-run.sh" --prefix ||
    echo "test.sh: Wine could not make its prefix; the Windows tests are skipped" >&2
  DISPLAY=":$display" run_block "Windows tests under Wine" build-windows -j "$jobs"
fi
# Every fuzz target over its seeds and past findings, then a few seconds of new inputs each.
[ "$build_fuzz" = 0 ] || run_block "fuzz" build-fuzz -L fuzz -j "$jobs"
report_total
