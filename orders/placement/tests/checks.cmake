# Tests of order placement: checks.
zor_add_test(zororders_placement_checks_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_checks_test.cpp
  LIBS zororders_core zor_test_fakes zor_test_log_capture)
target_include_directories(zororders_placement_checks_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
