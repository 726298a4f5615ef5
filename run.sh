#!/usr/bin/env bash
# Installs what is missing, builds, and runs the saver with the given switch:
#   ./run.sh s              the show, full screen
#   ./run.sh c              the settings dialog (also with no switch)
#   ./run.sh --windows /s   the same with flarnex.scr, the Windows program, under Wine
set -euo pipefail
source "$(dirname "$0")/tools/setup-common.sh"
if [ "${1:-}" = --windows ]; then
  shift
  flarnex_install_packages "${FLARNEX_BUILD_PACKAGES[@]}" "${FLARNEX_WINDOWS_PACKAGES[@]}"
  # The cross build takes the pictures, sounds and icons and the resource embedder from the plain one.
  flarnex_build_program build -G Ninja
  flarnex_configure build-windows -G Ninja "${FLARNEX_WINDOWS_OPTIONS[@]}"
  cmake --build "$FLARNEX_ROOT/build-windows" --target flarnex >&2
  FLARNEX_WINEPREFIX=$FLARNEX_ROOT/build-windows/wine-prefix \
    exec "$FLARNEX_ROOT/tools/wine-run.sh" "$FLARNEX_ROOT/build-windows/flarnex.scr" "$@"
fi
flarnex_install_packages "${FLARNEX_BUILD_PACKAGES[@]}"
# Only what the program needs; the tests and benchmarks are test.sh's to build.
flarnex_build_program build -G Ninja
exec "$FLARNEX_ROOT/build/flarnex" "$@"
