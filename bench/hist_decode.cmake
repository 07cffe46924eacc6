# A history reply of 100,000 minute bars decoded into records.
find_package(ZLIB REQUIRED)
add_executable(hist_decode_bench ${CMAKE_CURRENT_LIST_DIR}/hist_decode_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/alloc_counter.cpp)
target_link_libraries(hist_decode_bench PRIVATE zorhist_core ZLIB::ZLIB benchmark::benchmark benchmark::benchmark_main)
