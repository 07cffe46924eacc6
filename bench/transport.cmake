# Round trip of a small message over a loopback transport connection, and how
# late a 10 ms timer-queue timer fires under load.
add_executable(transport_bench ${CMAKE_CURRENT_LIST_DIR}/transport_bench.cpp)
target_link_libraries(transport_bench PRIVATE zoripc zorwin benchmark::benchmark benchmark::benchmark_main)
