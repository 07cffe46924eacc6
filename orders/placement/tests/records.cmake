# Tests of order placement: records.
zor_add_test(zororders_order_params_array_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/order_params_array_test.cpp
  LIBS zororders_core zor_test_support)
target_include_directories(zororders_order_params_array_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
