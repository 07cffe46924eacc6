zor_add_test(zddll_format_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/format_test.cpp LIBS zddll_format)
