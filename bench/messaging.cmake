# Parse and encode speed of the message library, with allocations per message.
add_executable(messaging_bench ${CMAKE_CURRENT_LIST_DIR}/messaging_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(messaging_bench PRIVATE zormsg_session benchmark::benchmark benchmark::benchmark_main)
