# The chart's bars built from a history object's one-minute records.
add_executable(chart_bars_bench ${CMAKE_CURRENT_LIST_DIR}/chart_bars_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(chart_bars_bench PRIVATE zorchart_core zorhist_core benchmark::benchmark benchmark::benchmark_main)
