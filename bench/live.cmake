# The screen watcher of the live benchmark (live_bench.sh).
pkg_check_modules(XDAMAGE IMPORTED_TARGET xdamage)
if(XDAMAGE_FOUND)
  add_executable(live_probe ${CMAKE_CURRENT_LIST_DIR}/live_probe.cpp)
  target_link_libraries(live_probe PRIVATE PkgConfig::X11 PkgConfig::XEXT PkgConfig::XDAMAGE)
endif()
# The floor the live benchmark compares the show's present with.
add_executable(present_floor ${CMAKE_CURRENT_LIST_DIR}/present_floor.cpp)
target_link_libraries(present_floor PRIVATE PkgConfig::X11 PkgConfig::XEXT)
