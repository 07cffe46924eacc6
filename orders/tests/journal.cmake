# Tests of the account journal: through the dispatcher, across processes
# (a peer program writes and is killed), and against the order test server.
zor_add_test(zororders_journal_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_test.cpp
  LIBS zororders_core zor_test_fakes zor_test_log_capture THREADS)
target_include_directories(zororders_journal_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
