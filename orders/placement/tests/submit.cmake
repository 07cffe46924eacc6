# Tests of order placement: submit.
zor_add_test(zororders_placement_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_session_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_placement_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_placement_submit_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_submit_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers zor_test_log_capture THREADS)
target_include_directories(zororders_placement_submit_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_placement_texts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_texts_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_placement_texts_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_placement_late_bound_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_late_bound_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_placement_late_bound_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
