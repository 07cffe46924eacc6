# The data layer against the registered history module, the test history
# server and the test quote feed on loopback.
zor_add_test(zorchart_history_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_history_test.cpp
  LIBS zorchart_core zor_testservers THREADS)
add_dependencies(zorchart_history_test ZorHist ZorQuote zorregsvr)
# The document in a view window on a real charting control against the
# registered history module and the test history server.
zor_add_test(zorchart_doc_history_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_doc_history_test.cpp
  LIBS zorchart_core zorstockchart_core zor_testservers THREADS)
add_dependencies(zorchart_doc_history_test ZorHist ZorQuote zorregsvr)
# The chart's templates through the session manager's preferences against
# the test permission server.
zor_add_test(zorchart_template_server_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_template_server_test.cpp
  LIBS zorchart_core zorstockchart_core zor_test_fakes zor_testservers zorcommon zddll THREADS)
add_dependencies(zorchart_template_server_test ZorCom zorcomfakes zorregsvr)
# The chart control in place against the registered history module, the
# test history server and the test quote feed: history, an interval from
# the toolbar and live trades.
zor_add_test(zorchart_control_live_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_control_live_test.cpp
  LIBS zorqq_chart zorcommon zor_test_fakes zor_testservers zorui zorole zorwin zor_idl THREADS)
add_dependencies(zorchart_control_live_test ZorHist ZorQuote StockChartX zorregsvr)
# The same on an X server of the test's own: a person types a symbol into
# the chart's toolbar (XTest).
pkg_check_modules(ZORCHART_SCREEN_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorchart_control_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_control_screen_test.cpp
  LIBS zorqq_chart zorcommon zor_test_fakes zor_testservers zorui zorole zorwin zor_idl PkgConfig::ZORCHART_SCREEN_XTEST)
add_dependencies(zorchart_control_screen_test ZorHist ZorQuote StockChartX zorregsvr)
