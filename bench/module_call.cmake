# The cost an event delivery pays to keep its sink's module mapped.
add_executable(module_call_bench ${CMAKE_CURRENT_LIST_DIR}/module_call_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(module_call_bench PRIVATE zorwin benchmark::benchmark benchmark::benchmark_main)
