# The data layer against the registered history module, the test history
# server and the test quote feed on loopback.
zor_add_test(zorchart_history_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_history_test.cpp
  LIBS zorchart_core zor_testservers THREADS)
add_dependencies(zorchart_history_test ZorHist ZorQuote zorregsvr)
