# Tests of order placement: confirm.
zororders_add_test(zororders_placement_confirm_test placement_confirm_test.cpp)
