# Tests of the order module's routes and symbol helpers.
zor_add_test(zororders_routes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/routes_test.cpp
  LIBS zororders_core zor_test_fakes zor_test_log_capture THREADS)
target_include_directories(zororders_routes_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_routes_symbols_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/routes_symbols_test.cpp
  LIBS zororders_core)
target_include_directories(zororders_routes_symbols_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_routes_client_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/routes_client_test.cpp
  LIBS zororders_core zor_test_fakes THREADS)
target_include_directories(zororders_routes_client_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
