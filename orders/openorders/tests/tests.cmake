# Tests of open orders, the open-order collection and its day logs.
zor_add_test(zororders_openorders_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/openorders_test.cpp
  LIBS zororders_core zor_test_fakes)
target_include_directories(zororders_openorders_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_openorders_logs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/openorders_logs_test.cpp
  LIBS zororders_core zor_test_fakes zor_test_log_capture)
target_include_directories(zororders_openorders_logs_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_openorders_cancel_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/openorders_cancel_test.cpp
  LIBS zororders_core zor_test_fakes)
target_include_directories(zororders_openorders_cancel_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_openorders_events_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/openorders_events_test.cpp
  LIBS zororders_core zor_test_fakes THREADS)
target_include_directories(zororders_openorders_events_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_openorders_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/openorders_session_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_openorders_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

# Activity sent again after the journal stopped, against the order test server.
zor_add_test(zororders_repeats_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/repeats_session_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_repeats_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
