# The chart control of the registered module through our container, on the
# registered charting control.
zor_add_test(zorqq_chart_module_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_module_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../toolbar/tests/toolbar_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../view/tests/view_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../view/tests/view_drag_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../../view/tests/view_scrollbar_test.cpp
  LIBS zorqq_chart zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorqq_chart_module_test ZorQQ StockChartX zorregsvr)
target_include_directories(zorqq_chart_module_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../../view/tests)
# The view on a screen of the test's own (Xvfb), panned by a person's mouse (XTest).
pkg_check_modules(ZORQQ_CHART_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorqq_chart_view_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/../../view/tests/view_screen_test.cpp
  LIBS zorqq_chart zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl PkgConfig::ZORQQ_CHART_XTEST)
add_dependencies(zorqq_chart_view_screen_test ZorQQ StockChartX zorregsvr)
target_include_directories(zorqq_chart_view_screen_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/../../view/tests)
