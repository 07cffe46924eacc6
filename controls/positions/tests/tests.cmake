# Position rows on a recording quote server, and on the registered quote
# server against the test quote feed over loopback.
zor_add_test(zorqq_position_rows_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/position_rows_test.cpp
  LIBS zorqq_positions zor_test_fakes zor_test_log_capture)
zor_add_test(zorqq_position_feed_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/position_feed_test.cpp
  LIBS zorqq_positions zor_test_fakes zor_testservers)
add_dependencies(zorqq_position_feed_test ZorQuote zorregsvr)
