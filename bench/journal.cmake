# The account journal's append per message and the replay of a day.
add_executable(journal_bench ${CMAKE_CURRENT_LIST_DIR}/journal_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(journal_bench PRIVATE zororders_core benchmark::benchmark benchmark::benchmark_main)
