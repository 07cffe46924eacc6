# Tests of positions, the position collection and buying power.
zor_add_test(zororders_positions_bp_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/positions_bp_test.cpp
  LIBS zororders_core zor_test_fakes)
target_include_directories(zororders_positions_bp_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_positions_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/positions_test.cpp
  LIBS zororders_core zor_test_fakes)
target_include_directories(zororders_positions_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_positions_events_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/positions_events_test.cpp
  LIBS zororders_core zor_test_fakes THREADS)
target_include_directories(zororders_positions_events_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_positions_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/positions_session_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_positions_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
