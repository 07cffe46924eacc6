# Submit2 of a limit order, and of a basket of 100, against the order test
# server, beside the bare encoding and send of the same message.
add_executable(orders_submit_bench ${CMAKE_CURRENT_LIST_DIR}/orders_submit_bench.cpp)
target_link_libraries(orders_submit_bench PRIVATE zororders_core zor_testservers zor_test_fakes benchmark::benchmark
  benchmark::benchmark_main)
