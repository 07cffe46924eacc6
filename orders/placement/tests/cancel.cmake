# Tests of order placement: cancel and replace.
zor_add_test(zororders_placement_cancel_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_cancel_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_placement_cancel_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
