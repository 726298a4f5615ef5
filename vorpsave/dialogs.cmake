# The saver's two dialogs and the resources they and the program's string table live in.
# Included by this folder's CMakeLists.txt.
add_library(vorpsave_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/aboutdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configdlg.cpp
)
target_include_directories(vorpsave_dialogs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vorpsave_dialogs PUBLIC platform_dialogs)
flarnex_add_manifest(${CMAKE_CURRENT_LIST_DIR}/resources.manifest)
