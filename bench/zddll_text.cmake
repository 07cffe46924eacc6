# Formatting and hashing exports of zddll.
add_executable(zddll_text_bench ${CMAKE_CURRENT_LIST_DIR}/zddll_text_bench.cpp)
target_link_libraries(zddll_text_bench PRIVATE zddll benchmark::benchmark benchmark::benchmark_main)
