#!/usr/bin/env bash
# Installs the build into a fresh prefix and makes the Debian package of it: the program, the
# hack's link in XScreenSaver's folder, the config with the four option flags, the manual page,
# the desktop entry and the icon at every size, in both; the installed hack runs.
set -u
source "$(dirname "$0")/make_deb.sh"
build=${FLARNEX_BUILD_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (packaging): $*" >&2; exit 1; }

files=(bin/flarnex libexec/xscreensaver/flarnex share/xscreensaver/config/flarnex.xml
  share/man/man6/flarnex.6.gz share/applications/flarnex.desktop)
icon_sizes=(16 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do files+=("share/icons/hicolor/${size}x$size/apps/flarnex.png"); done

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
for f in "${files[@]}"; do [ -e "$work/prefix/$f" ] || fail "not installed: $f"; done
[ "$(readlink "$work/prefix/libexec/xscreensaver/flarnex")" = ../../bin/flarnex ] || fail "the hack is no link to bin/flarnex"
version=$("$work/prefix/libexec/xscreensaver/flarnex" --version) || fail "the installed hack does not run"
[[ $version == "flarnex "[0-9]* ]] || fail "--version says: $version"
config=$work/prefix/share/xscreensaver/config/flarnex.xml
for flag in --root --sound --no-sound --high-detail --low-detail --classic --smooth; do
  grep -q "\"$flag\"" "$config" || fail "the config does not pass $flag"
done
for size in "${icon_sizes[@]}"; do
  kind=$(file -b "$work/prefix/share/icons/hicolor/${size}x$size/apps/flarnex.png")
  [[ $kind == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] || fail "the ${size}x$size icon is: $kind"
done
grep -q '^Exec=flarnex c$' "$work/prefix/share/applications/flarnex.desktop" || fail "the desktop entry does not open the settings"

deb=$(make_deb "$work/deb" 2>"$work/deb.err") || fail "$(cat "$work/deb.err")"
dpkg-deb -c "$deb" >"$work/contents" || fail "the package cannot be read"
for f in "${files[@]}"; do grep -q " \./usr/$f" "$work/contents" || fail "not in the package: /usr/$f"; done
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL: $(dpkg-deb -f "$deb" Depends)"
echo "ok (packaging)"
