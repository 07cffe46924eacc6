# Cost of a zd_msg call that the filter drops, and of one written line.
add_executable(zddll_log_bench ${CMAKE_CURRENT_LIST_DIR}/zddll_log.cpp)
target_link_libraries(zddll_log_bench PRIVATE zddll_log benchmark::benchmark)
