#!/usr/bin/env bash
# Runs a Windows program under Wine, in the Wine prefix FLARNEX_WINEPREFIX (by default
# wine-prefix beside the program's build folder), quietly unless WINEDEBUG asks for Wine's traces.
# The prefix is made on first use, once however many programs start together; a fresh one takes
# several seconds. Status 77 (skipped) where Wine is missing or cannot make its prefix.
#   tools/wine-run.sh PROGRAM.exe [ARGUMENTS...]
#   tools/wine-run.sh --prefix     only makes the prefix FLARNEX_WINEPREFIX, if it is not there
set -euo pipefail
program=$1
shift
command -v wine >/dev/null || { echo "wine-run.sh: Wine is not installed" >&2; exit 77; }
if [ "$program" = --prefix ]; then
  prefix=${FLARNEX_WINEPREFIX:?wine-run.sh --prefix: FLARNEX_WINEPREFIX names no prefix}
else
  prefix=${FLARNEX_WINEPREFIX:-$(cd "$(dirname "$program")/.." && pwd)/wine-prefix}
fi
# No Mono or Gecko: their installers would ask on a screen, and nothing here needs them. The
# caller's own overrides come after these; Wine is quiet unless WINEDEBUG asks for its traces.
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml=${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
(
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    WINEDEBUG=-all wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
) 9>"$prefix.lock"
[ -f "$prefix/system.reg" ] || { echo "wine-run.sh: Wine could not make its prefix in $prefix" >&2; exit 77; }
[ "$program" = --prefix ] && exit 0
exec wine "$program" "$@"
