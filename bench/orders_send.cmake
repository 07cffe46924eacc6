# An outgoing order from its decoration to the bytes handed to the socket.
add_executable(orders_send_bench ${CMAKE_CURRENT_LIST_DIR}/orders_send_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(orders_send_bench PRIVATE zororders_core benchmark::benchmark benchmark::benchmark_main)
