# Tests of the administrative channel and its operations.
foreach(name admin admin_channel)
  zor_add_test(zororders_${name}_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}_test.cpp
    LIBS zororders_core zor_testservers zor_test_fakes zor_test_log_record THREADS)
  target_include_directories(zororders_${name}_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
endforeach()

zor_add_test(zororders_window_quote_sink_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/window_quote_sink_test.cpp
  LIBS zororders_core THREADS)
target_include_directories(zororders_window_quote_sink_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_admin_dialogs_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/admin_dialogs_test.cpp
  LIBS zororders_core zor_testservers zor_test_fakes zor_test_log_record zor_test_support THREADS)
target_include_directories(zororders_admin_dialogs_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
