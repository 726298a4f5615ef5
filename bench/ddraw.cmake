add_executable(ddraw_bench ${CMAKE_CURRENT_LIST_DIR}/ddraw_bench.cpp)
target_link_libraries(ddraw_bench PRIVATE platform_ddraw benchmark::benchmark)
