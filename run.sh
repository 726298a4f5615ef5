#!/usr/bin/env bash
# Installs what is missing, builds, and runs the saver with the given switch:
#   ./run.sh s    the show, full screen
#   ./run.sh c    the settings dialog (also with no switch)
set -euo pipefail
source "$(dirname "$0")/tools/setup-common.sh"
flarnex_install_packages "${FLARNEX_BUILD_PACKAGES[@]}"
# Only what the program needs; the tests and benchmarks are test.sh's to build.
flarnex_build_program build -G Ninja
exec "$FLARNEX_ROOT/build/flarnex" "$@"
