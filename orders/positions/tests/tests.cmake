# Tests of positions, the position collection and buying power.
zororders_add_test(zororders_positions_bp_test positions_bp_test.cpp LIBS zor_test_fakes)

zororders_add_test(zororders_positions_test positions_test.cpp LIBS zor_test_fakes)

zororders_add_test(zororders_positions_events_test positions_events_test.cpp LIBS zor_test_fakes THREADS)

zororders_add_test(zororders_positions_session_test positions_session_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
