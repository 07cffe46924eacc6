# Tests of order placement: checks.
zororders_add_test(zororders_placement_checks_test placement_checks_test.cpp
  LIBS zor_test_fakes zor_test_log_capture)
