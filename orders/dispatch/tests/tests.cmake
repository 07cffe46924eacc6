# Tests of the order module's inbound dispatch and normalisation: a real
# order client whose trading state and events are recording doubles.
zor_add_test(zororders_dispatch_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dispatch_test.cpp
  LIBS zororders_core zor_test_fakes THREADS)
target_include_directories(zororders_dispatch_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
zor_add_test(zororders_normalise_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/normalise_test.cpp
  LIBS zororders_core zor_test_fakes)
target_include_directories(zororders_normalise_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
zor_add_test(zororders_dispatch_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dispatch_session_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_dispatch_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
zor_add_test(zororders_dispatch_alerts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dispatch_alerts_test.cpp
  LIBS zororders_core zor_test_fakes THREADS)
target_include_directories(zororders_dispatch_alerts_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
add_dependencies(zororders_dispatch_alerts_test ZorCom zorcomfakes zorregsvr)
zor_add_test(zororders_flood_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/flood_session_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_flood_session_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
