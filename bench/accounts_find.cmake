# The account collection's look-up by key over 5,000 accounts.
add_executable(accounts_find_bench ${CMAKE_CURRENT_LIST_DIR}/accounts_find_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(accounts_find_bench PRIVATE zororders_core benchmark::benchmark benchmark::benchmark_main)
