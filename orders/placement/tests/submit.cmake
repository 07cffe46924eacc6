# Tests of order placement: submit.
zororders_add_test(zororders_placement_session_test placement_session_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)

zororders_add_test(zororders_placement_submit_test placement_submit_test.cpp
  LIBS zor_test_fakes zor_testservers zor_test_log_capture THREADS)

zororders_add_test(zororders_placement_texts_test placement_texts_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)

zororders_add_test(zororders_placement_late_bound_test placement_late_bound_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
