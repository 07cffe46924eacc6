# Tests of the local API server: a local API client over loopback TCP against
# the server, with the test thread as the queue thread, and against a whole
# session with the order test server; the listener base it stands on, whose
# connections reach only the server that accepted them.
zororders_add_test(zororders_localapi_server_test localapi_server_test.cpp
  LIBS zor_testservers zor_test_log_record THREADS)

zororders_add_test(zororders_localapi_session_test localapi_session_test.cpp
  LIBS zor_testservers zor_test_fakes zor_test_log_record THREADS)

zororders_add_test(zororders_parser_test parser_test.cpp)

zororders_add_test(zororders_server_class_test server_class_test.cpp LIBS zor_testservers THREADS)
