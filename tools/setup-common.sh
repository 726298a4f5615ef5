# Shared by run.sh and test.sh: install what is missing, then configure and build.
# Sourced, not run.

FLARNEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the program needs to build and run.
FLARNEX_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libgtk-3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libstb-dev libfreetype-dev fonts-dejavu-core libx11-dev libxrandr-dev libxext-dev libwayland-dev
  wayland-protocols libxkbcommon-dev libxcb1-dev libxcb-shm0-dev)
# And what the tests and benchmarks need on top (make for the build with CMake's default generator;
# dpkg-dev and file for the package, lintian to check it; a real X server with XScreenSaver as the
# saver's host, and pgrep; clang with its libFuzzer for the fuzz targets; headless Wayland
# compositors with their screenshot, key, idle and inspection tools, a session bus for KWin and
# mutter, jq for sway's answers).
FLARNEX_TEST_PACKAGES=(xvfb xdotool x11-utils libpixman-1-dev sox make libxdamage-dev
  dpkg-dev file lintian xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils xscreensaver procps clang
  libclang-rt-14-dev sway swaybg grim wtype swayidle xwayland kwin-wayland mutter weston wayland-utils
  dbus-daemon jq)
# And what the live benchmark needs on top (bench/live_bench.sh): XScreenSaver's rotzoomer, the
# hack it compares the show with, is in the extra hacks.
FLARNEX_BENCH_PACKAGES=(xvfb xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils x11-utils
  xscreensaver-data-extra)
# The Windows build: MinGW-w64's compiler for 64-bit Windows (its posix threads variant), Google
# Test's sources to build with it, Wine to run what it makes, and ImageMagick for the screen shots
# its e2e cases look at.
FLARNEX_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest wine wine64 imagemagick)

flarnex_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  # Another install may hold dpkg's lock (two checkouts set up at once): wait for it.
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900 update -q
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q \
    --no-install-recommends "${missing[@]}"
}

# flarnex_configure DIR [cmake options...]: configure once; later builds keep what it chose.
flarnex_configure() {
  local dir=$1
  shift
  if [ ! -f "$FLARNEX_ROOT/$dir/CMakeCache.txt" ]; then
    cmake -S "$FLARNEX_ROOT" -B "$FLARNEX_ROOT/$dir" "$@" >&2
  fi
}

# flarnex_build DIR [cmake options...]: configure once with Ninja, then build incrementally.
flarnex_build() {
  local dir=$1
  shift
  flarnex_configure "$dir" -G Ninja "$@"
  cmake --build "$FLARNEX_ROOT/$dir" >&2
}

# The Windows build's options: cross-compiled with MinGW-w64, with the pictures, sounds and icons
# and the resource embedder of the plain build (which is built first).
FLARNEX_WINDOWS_OPTIONS=(-DCMAKE_TOOLCHAIN_FILE="$FLARNEX_ROOT/cmake/mingw-w64-x86_64.cmake"
  -DFLARNEX_HOST_BUILD="$FLARNEX_ROOT/build")

# flarnex_build_windows DIR: the Windows build.
flarnex_build_windows() {
  flarnex_build "$1" "${FLARNEX_WINDOWS_OPTIONS[@]}"
}

# flarnex_build_program DIR [cmake options...]: the program alone, with CMake's default generator
# unless the options name another.
flarnex_build_program() {
  local dir=$1
  shift
  flarnex_configure "$dir" "$@"
  cmake --build "$FLARNEX_ROOT/$dir" --target flarnex --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >&2
}
