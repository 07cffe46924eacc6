# Tests of open orders, the open-order collection and its day logs.
zororders_add_test(zororders_openorders_test openorders_test.cpp LIBS zor_test_fakes)

zororders_add_test(zororders_openorders_logs_test openorders_logs_test.cpp
  LIBS zor_test_fakes zor_test_log_capture)

zororders_add_test(zororders_openorders_cancel_test openorders_cancel_test.cpp LIBS zor_test_fakes)

zororders_add_test(zororders_openorders_events_test openorders_events_test.cpp LIBS zor_test_fakes THREADS)

zororders_add_test(zororders_openorders_session_test openorders_session_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)

# Activity sent again after the journal stopped, against the order test server.
zororders_add_test(zororders_repeats_session_test repeats_session_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
