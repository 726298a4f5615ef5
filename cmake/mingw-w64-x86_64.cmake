# The Windows build from Linux: Debian's MinGW-w64 for 64-bit Windows, its posix threads variant
# (std::thread and std::mutex need it), every library linked in statically so that the programs
# need no DLL beyond the system's. The test programs run under Wine.
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FLARNEX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FLARNEX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FLARNEX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${FLARNEX_MINGW}-windres)

# Libraries and headers come from MinGW's tree only; build tools from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${FLARNEX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh)
