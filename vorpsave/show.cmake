# The show: its logic (effects, title sequence, pilot, background) stands on its own, so that it
# can be tested without a display or a sound device.
add_library(vorpsave_show_logic STATIC
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_bursts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_emblem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_pilot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_rotozoom.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_sine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_title.cpp
)
target_include_directories(vorpsave_show_logic PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vorpsave_show_logic PUBLIC platform_win)

# The show itself, over the game framework and both managers.
add_library(vorpsave_show STATIC
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_install.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_restore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_stage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vorpgame_windowed.cpp
)
target_include_directories(vorpsave_show PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(vorpsave_show PUBLIC vorpsave_show_logic vorpsave_shell ddrawmgr dsndmgr wingdib)
