# Tests of the change-order dialog against the order test server, through
# the window driver.
zororders_add_test(zororders_change_order_dialog_test change_order_dialog_test.cpp
  LIBS zor_test_fakes zor_testservers zor_test_log_capture THREADS)
