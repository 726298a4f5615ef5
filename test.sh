#!/usr/bin/env bash
# Installs what is missing, builds the program twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), runs the unit tests in both builds and the e2e tests under an
# Xvfb of its own. Extra arguments go to ctest (for example -R ManualClock or -L display).
set -euo pipefail
source "$(dirname "$0")/tools/setup-common.sh"
flarnex_install_packages "${FLARNEX_BUILD_PACKAGES[@]}" "${FLARNEX_TEST_PACKAGES[@]}"
flarnex_build build
flarnex_build build-asan -DFLARNEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug

# A display number nobody uses.
display=
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "test.sh: no free X display number" >&2; exit 1; }
# -noreset: the server would otherwise restart whenever its last client leaves, between tests.
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  xdpyinfo -display ":$display" >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo -display ":$display" >/dev/null 2>&1 || { echo "test.sh: Xvfb did not start" >&2; exit 1; }

jobs=$(nproc)
status=0
echo "== unit tests, sanitizers" >&2
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$FLARNEX_ROOT/build-asan" -LE e2e -j "$jobs" --output-on-failure "$@" || status=1
echo "== unit tests" >&2
DISPLAY=":$display" ctest --test-dir "$FLARNEX_ROOT/build" -LE e2e -j "$jobs" --output-on-failure "$@" || status=1
echo "== e2e tests" >&2
# The e2e tests share one screen, so they run one after another.
DISPLAY=":$display" ctest --test-dir "$FLARNEX_ROOT/build" -L e2e --output-on-failure "$@" || status=1
exit $status
