# A flood of execution reports from a loopback socket into the order module's
# bounded server queue, beside a plain recv loop over the same bytes.
add_executable(orders_flood_bench ${CMAKE_CURRENT_LIST_DIR}/orders_flood_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(orders_flood_bench PRIVATE zororders_core benchmark::benchmark benchmark::benchmark_main)
