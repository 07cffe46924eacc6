# The indicators against values worked out in the test.
zor_add_test(stockchart_indicators_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/indicators_test.cpp LIBS zorstockchart_core)
