# Tests of order placement: records.
zororders_add_test(zororders_order_params_array_test order_params_array_test.cpp LIBS zor_test_support)
