# An inbound execution report from its bytes to its handler, per message and
# through the order module's queue thread.
add_executable(orders_dispatch_bench ${CMAKE_CURRENT_LIST_DIR}/orders_dispatch_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(orders_dispatch_bench PRIVATE zororders_core benchmark::benchmark benchmark::benchmark_main)
