# Tests of the account journal: through the dispatcher, across processes
# (a peer program writes and is killed), and against the order test server.
zor_add_test(zororders_journal_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_test.cpp
  LIBS zororders_core zor_test_fakes zor_test_log_capture THREADS)
target_include_directories(zororders_journal_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

# The second client process of the cross-process tests.
add_executable(zororders_journal_peer ${CMAKE_CURRENT_LIST_DIR}/journal_peer.cpp)
target_link_libraries(zororders_journal_peer PRIVATE zororders_core zor_test_fakes zor_test_log_capture)
target_include_directories(zororders_journal_peer PRIVATE ${ZORORDERS_TEST_INCLUDES})
zor_add_test(zororders_journal_process_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_process_test.cpp
  LIBS zororders_core)
target_include_directories(zororders_journal_process_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
add_dependencies(zororders_journal_process_test zororders_journal_peer)
zor_add_test(zororders_journal_server_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/journal_server_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_journal_server_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
