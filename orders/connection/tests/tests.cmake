# Tests of the order module's connection to the order server, against the
# order test server over loopback TCP.
zor_add_test(zororders_connection_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/connection_test.cpp
  LIBS zororders_core zor_testservers zor_test_log_record THREADS)
target_include_directories(zororders_connection_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_connection_client_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/connection_client_test.cpp
  LIBS zororders_core zor_testservers zor_test_log_record THREADS)
target_include_directories(zororders_connection_client_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
