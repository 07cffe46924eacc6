# The control's members, events, call log and failures, in the test's process.
zor_add_test(stockchart_control_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/control_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/persist_test.cpp LIBS zorstockchart_core)
# The module registered into the test's registry and activated by its class.
zor_add_test(stockchart_module_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/module_test.cpp LIBS zor_idl zorui zorole zorwin)
add_dependencies(stockchart_module_test StockChartX zorregsvr)
# The control in a window, driven as a user drives it.
zor_add_test(stockchart_window_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_test.cpp LIBS zorstockchart_core)
# On a screen of the test's own (Xvfb), worked by a person's mouse (XTest).
pkg_check_modules(STOCKCHART_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(stockchart_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_test.cpp
  LIBS zorstockchart_core PkgConfig::STOCKCHART_XTEST)
