# Sourced by the packaging tests: make_deb FOLDER makes the Debian package of the build in FOLDER
# and prints its path; on failure it says why on the standard error and returns 1.
make_deb() {
  local folder=$1 deb
  if ! cpack -G DEB --config "${FLARNEX_BUILD_DIR:?}/CPackConfig.cmake" -B "$folder" >"$folder.log" 2>&1; then
    echo "cpack: $(cat "$folder.log")" >&2
    return 1
  fi
  deb=$(ls "$folder"/flarnex_*.deb 2>/dev/null | head -n 1)
  [ -n "$deb" ] || { echo "no flarnex_*.deb made" >&2; return 1; }
  echo "$deb"
}
