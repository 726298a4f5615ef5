if(PIXMAN_FOUND)
  add_executable(rotozoom_bench rotozoom_bench.cpp)
  target_link_libraries(rotozoom_bench PRIVATE vorpsave_show_logic benchmark::benchmark PkgConfig::PIXMAN)
endif()

add_executable(show_frame_bench show_frame_bench.cpp)
target_link_libraries(show_frame_bench PRIVATE show_headless flarnex_resources benchmark::benchmark)
