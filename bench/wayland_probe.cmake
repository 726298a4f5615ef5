# The screen watcher of the Wayland benchmark (wayland_bench.sh). The screen-copy protocol is not
# in Debian's packages: screencopy-v2.xml is our copy of its interface.
set(screencopy_xml ${CMAKE_CURRENT_LIST_DIR}/screencopy-v2.xml)
set(screencopy_generated ${CMAKE_CURRENT_BINARY_DIR}/screencopy-v2-client-protocol.h
  ${CMAKE_CURRENT_BINARY_DIR}/screencopy-v2-protocol.c)
add_custom_command(OUTPUT ${screencopy_generated}
  COMMAND ${WAYLAND_SCANNER} client-header ${screencopy_xml} screencopy-v2-client-protocol.h
  COMMAND ${WAYLAND_SCANNER} private-code ${screencopy_xml} screencopy-v2-protocol.c
  DEPENDS ${screencopy_xml}
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
add_executable(wayland_probe ${CMAKE_CURRENT_LIST_DIR}/wayland_probe.cpp ${screencopy_generated})
target_include_directories(wayland_probe PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
target_link_libraries(wayland_probe PRIVATE PkgConfig::WAYLAND_CLIENT)
