if(PIXMAN_FOUND)
  add_executable(rotozoom_bench rotozoom_bench.cpp
    ${PROJECT_SOURCE_DIR}/vorpsave/vorpgame_sine.cpp ${PROJECT_SOURCE_DIR}/vorpsave/vorpgame_rotozoom.cpp)
  target_include_directories(rotozoom_bench PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(rotozoom_bench PRIVATE benchmark::benchmark PkgConfig::PIXMAN)
endif()
