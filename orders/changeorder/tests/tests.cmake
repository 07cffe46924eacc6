# Tests of the change-order dialog against the order test server, through
# the window driver.
zor_add_test(zororders_change_order_dialog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/change_order_dialog_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers zor_test_log_capture THREADS)
target_include_directories(zororders_change_order_dialog_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
