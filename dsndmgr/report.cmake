# The sound reporter, a library of its own so that the sound manager and its tests link it alone.
add_library(dsndmgr_report STATIC ${CMAKE_CURRENT_LIST_DIR}/dsreport.cpp)
target_include_directories(dsndmgr_report PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(dsndmgr_report PUBLIC platform_win)
