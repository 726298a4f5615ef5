# Modal dialogs made from DIALOG resources, with the seam to what shows them and the scripted
# form that tests drive. Included by this folder's CMakeLists.txt.
add_library(platform_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_scripted.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_template.cpp
)
target_include_directories(platform_dialogs PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform_dialogs PUBLIC platform_framework)

# On Windows the dialogs are the system's own: a half that knows the system's headers and one
# that knows the dialog manager's, apart since both name the same things.
if(WIN32)
  add_library(platform_windows_dialogs STATIC
    ${CMAKE_CURRENT_LIST_DIR}/windows/dialog_system.cpp
    ${CMAKE_CURRENT_LIST_DIR}/windows/windows_dialogs.cpp
  )
  target_include_directories(platform_windows_dialogs PUBLIC ${PROJECT_SOURCE_DIR})
  # stb's image reader reads the icons' pictures; its code is in platform_win.
  target_include_directories(platform_windows_dialogs SYSTEM PRIVATE /usr/include/stb)
  target_link_libraries(platform_windows_dialogs PUBLIC platform_dialogs PRIVATE user32 gdi32)
endif()
