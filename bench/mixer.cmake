add_executable(mixer_bench ${CMAKE_CURRENT_LIST_DIR}/mixer_bench.cpp)
target_link_libraries(mixer_bench PRIVATE platform_dsound benchmark::benchmark)
