# Tests of the order module's connection to the order server, against the
# order test server over loopback TCP.
zororders_add_test(zororders_connection_test connection_test.cpp
  LIBS zor_testservers zor_test_log_record THREADS)

zororders_add_test(zororders_connection_client_test connection_client_test.cpp
  LIBS zor_testservers zor_test_log_record THREADS)
