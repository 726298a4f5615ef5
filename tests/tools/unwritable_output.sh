#!/bin/sh
# unwritable_output.sh TOOL: the tool, given an output it cannot write, fails with one line that
# names the file and says why.
set -eu
build=${FLARNEX_BUILD_DIR:?}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
missing="$scratch/no-such-folder"
case "$1" in
  embed)
    expected="flarnex-embed: cannot write $missing/resources.cpp: No such file or directory"
    set -- "$build/tools/flarnex-embed" --out "$missing/resources.cpp" ;;
  assets)
    expected="flarnex-assets: cannot write $missing/BITMAP1.bmp: No such file or directory"
    set -- "$build/tools/flarnex-assets" "$missing" ;;
  render-frame)
    # A folder where the first frame should go (a read-only folder would not stop root).
    mkdir "$scratch/frame-00000.png"
    expected="flarnex-render: cannot write $scratch/frame-00000.png: Is a directory"
    set -- "$build/flarnex-render" --frames 1 --out "$scratch" ;;
  render-full-disk)
    # A full disk shows only when the file is closed.
    expected="flarnex-render: cannot write /dev/full: No space left on device"
    set -- "$build/flarnex-render" --frames 1 --wav /dev/full ;;
  *) echo "unknown case $1" >&2; exit 2 ;;
esac
if "$@" >/dev/null 2>"$scratch.err"; then status=0; else status=$?; fi
said=$(cat "$scratch.err"); rm -f "$scratch.err"
[ "$status" -ne 0 ] || { echo "FAIL: $1: ended with status 0" >&2; exit 1; }
[ "$said" = "$expected" ] || { echo "FAIL: $1: said \"$said\", expected \"$expected\"" >&2; exit 1; }
