# The open-order look-up by order number among 50,000 listed orders.
add_executable(orders_openorders_bench ${CMAKE_CURRENT_LIST_DIR}/orders_openorders_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(orders_openorders_bench PRIVATE zororders_core benchmark::benchmark benchmark::benchmark_main)
