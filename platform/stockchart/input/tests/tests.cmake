# The mouse tools and hit tests without a window (in a window: control/tests).
zor_add_test(stockchart_input_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp LIBS zorstockchart_core)
