# Spans and the selected span.
zor_add_test(zorchart_span_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/span_test.cpp LIBS zorchart_core)
