#!/usr/bin/env bash
# Runs a command on an Xvfb of its own, started on a free display and stopped when the command
# ends: for the Windows tests under Wine that read back what their windows show, since on a
# screen shared with other tests another program's window may lie over theirs. Status 77
# (skipped) where no Xvfb can start.
#   tests/support/on_own_x_display.sh COMMAND [ARGUMENTS...]
set -uo pipefail
command -v Xvfb >/dev/null || { echo "on_own_x_display.sh: Xvfb is not installed" >&2; exit 77; }
here=$(dirname "${BASH_SOURCE[0]}")
export FLARNEX_BUILD_DIR=${FLARNEX_BUILD_DIR:-.} E2E_WITHOUT_DISPLAY=1
source "$here/../e2e/saver_process.sh"
source "$here/../e2e/real_x_server.sh"
start_x_server Xvfb -screen 0 1920x1080x24 -nolisten tcp
xrandr >/dev/null 2>&1 || { echo "on_own_x_display.sh: Xvfb did not start" >&2; exit 77; }
"$@"
