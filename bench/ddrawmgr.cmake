add_executable(ddrawmgr_bench ${CMAKE_CURRENT_LIST_DIR}/ddrawmgr_bench.cpp)
target_link_libraries(ddrawmgr_bench PRIVATE ddrawmgr benchmark::benchmark)
