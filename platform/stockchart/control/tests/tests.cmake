# The control's members, events, call log and failures, in the test's process.
zor_add_test(stockchart_control_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/control_test.cpp LIBS zorstockchart_core)
# The module registered into the test's registry and activated by its class.
zor_add_test(stockchart_module_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/module_test.cpp LIBS zor_idl zorui zorole zorwin)
add_dependencies(stockchart_module_test StockChartX zorregsvr)
