# Tests of the account journal: through the dispatcher, across processes
# (a peer program writes and is killed), and against the order test server.
zororders_add_test(zororders_journal_test journal_test.cpp LIBS zor_test_fakes zor_test_log_capture THREADS)

# The second client process of the cross-process tests.
add_executable(zororders_journal_peer ${CMAKE_CURRENT_LIST_DIR}/journal_peer.cpp)
target_link_libraries(zororders_journal_peer PRIVATE zororders_core zor_test_fakes zor_test_log_capture)
target_include_directories(zororders_journal_peer PRIVATE ${ZORORDERS_TEST_INCLUDES})
zororders_add_test(zororders_journal_process_test journal_process_test.cpp)
add_dependencies(zororders_journal_process_test zororders_journal_peer)
zororders_add_test(zororders_journal_server_test journal_server_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
