# Tests of closing positions against the order test server.
zor_add_test(zororders_closing_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/closing_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_closing_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
