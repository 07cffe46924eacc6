# Tests of the local API server: a local API client over loopback TCP against
# the server, with the test thread as the queue thread, and against a whole
# session with the order test server; the listener base it stands on, whose
# connections reach only the server that accepted them.
zor_add_test(zororders_localapi_server_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/localapi_server_test.cpp
  LIBS zororders_core zor_testservers zor_test_log_record THREADS)
target_include_directories(zororders_localapi_server_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_localapi_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/localapi_session_test.cpp
  LIBS zororders_core zor_testservers zor_test_fakes zor_test_log_record THREADS)
target_include_directories(zororders_localapi_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_parser_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/parser_test.cpp LIBS zororders_core)
target_include_directories(zororders_parser_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_server_class_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/server_class_test.cpp
  LIBS zororders_core zor_testservers THREADS)
target_include_directories(zororders_server_class_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
