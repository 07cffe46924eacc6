# Tests of order placement: cancel and replace.
zororders_add_test(zororders_placement_cancel_test placement_cancel_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
