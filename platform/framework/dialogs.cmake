# Modal dialogs made from DIALOG resources, with the seam to what shows them and the scripted
# form that tests drive. Included by this folder's CMakeLists.txt.
add_library(platform_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_scripted.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_template.cpp
)
target_include_directories(platform_dialogs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_dialogs PUBLIC platform_framework)
