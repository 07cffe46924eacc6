# A live time-and-sales print on a minute-bar object that takes live updates.
add_executable(hist_live_bench ${CMAKE_CURRENT_LIST_DIR}/hist_live_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(hist_live_bench PRIVATE zorhist_core benchmark::benchmark benchmark::benchmark_main)
