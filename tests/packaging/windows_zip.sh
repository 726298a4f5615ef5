#!/usr/bin/env bash
# The Windows archive that `cpack -G ZIP` makes: flarnex.scr and INSTALL.txt in one folder;
# flarnex.scr a 64-bit program for the system's windows (no console) that imports only DLLs every
# Windows has, so that it runs wherever it is copied.
#   windows_zip.sh OBJDUMP
set -u
objdump=${1:?the MinGW objdump}
build=${FLARNEX_BUILD_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (windows zip): $*" >&2; exit 1; }

cpack -G ZIP --config "$build/CPackConfig.cmake" -B "$work/zip" >"$work/cpack.log" 2>&1 || fail "cpack: $(cat "$work/cpack.log")"
zip=$(ls "$work"/zip/flarnex-*-windows-x86_64.zip 2>/dev/null | head -n 1)
[ -n "$zip" ] || fail "no flarnex-*-windows-x86_64.zip made: $(ls "$work/zip")"
folder=$(basename "$zip" .zip)
(cd "$work" && cmake -E tar xf "$zip") || fail "the archive cannot be read"
contents=$(cd "$work/$folder" && find . -type f | sort | tr '\n' ' ')
[ "$contents" = "./INSTALL.txt ./flarnex.scr " ] || fail "the archive's $folder holds: $contents"
grep -q 'right-click' "$work/$folder/INSTALL.txt" || fail "INSTALL.txt does not say how to install it"
grep -q $'\r$' "$work/$folder/INSTALL.txt" || fail "INSTALL.txt has no CRLF line ends"

"$objdump" -p "$work/$folder/flarnex.scr" >"$work/headers" || fail "flarnex.scr is no program objdump reads"
grep -q '^Magic[[:space:]]*020b[[:space:]]*(PE32+)' "$work/headers" || fail "flarnex.scr is no 64-bit PE program"
grep -q '^Subsystem[[:space:]]*00000002[[:space:]]*(Windows GUI)' "$work/headers" ||
  fail "flarnex.scr is not for the Windows GUI: $(grep '^Subsystem' "$work/headers")"
# Every Windows has these in its system folder; a MinGW runtime DLL (libstdc++, libgcc,
# winpthread) would have to be copied beside the saver.
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers" | tr 'A-Z' 'a-z')
[ -n "$imports" ] || fail "flarnex.scr imports no DLL at all"
for dll in $imports; do
  case $dll in
    kernel32.dll | user32.dll | gdi32.dll | winmm.dll | advapi32.dll | msvcrt.dll | shell32.dll | ole32.dll | \
      comctl32.dll | comdlg32.dll | dwmapi.dll | uxtheme.dll | imm32.dll | version.dll | shlwapi.dll | ntdll.dll) ;;
    *) fail "flarnex.scr imports $dll, which is not the system's" ;;
  esac
done
echo "ok (windows zip): $(echo $imports)"
