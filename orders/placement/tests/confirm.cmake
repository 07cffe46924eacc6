# Tests of order placement: confirm.
zor_add_test(zororders_placement_confirm_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_confirm_test.cpp
  LIBS zororders_core)
target_include_directories(zororders_placement_confirm_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
