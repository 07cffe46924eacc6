# Tests of order histories, their records and their texts.
zororders_add_test(zororders_history_text_test history_text_test.cpp)

zororders_add_test(zororders_history_test history_test.cpp LIBS zor_test_fakes zor_test_log_capture THREADS)

zororders_add_test(zororders_history_session_test history_session_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
