# Tests of order histories, their records and their texts.
zor_add_test(zororders_history_text_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/history_text_test.cpp
  LIBS zororders_core)
target_include_directories(zororders_history_text_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_history_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/history_test.cpp
  LIBS zororders_core zor_test_fakes zor_test_log_capture THREADS)
target_include_directories(zororders_history_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_history_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/history_session_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_history_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
