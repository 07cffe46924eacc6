# The order server's position and execution reports through dispatch to the
# positions and accounts they change, per message.
add_executable(orders_positions_bench ${CMAKE_CURRENT_LIST_DIR}/orders_positions_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(orders_positions_bench PRIVATE zororders_core benchmark::benchmark benchmark::benchmark_main)
