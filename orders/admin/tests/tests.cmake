# Tests of the administrative channel and its operations.
foreach(name admin admin_channel)
  zororders_add_test(zororders_${name}_test ${name}_test.cpp
    LIBS zor_testservers zor_test_fakes zor_test_log_record THREADS)
endforeach()

zororders_add_test(zororders_window_quote_sink_test window_quote_sink_test.cpp THREADS)

zororders_add_test(zororders_admin_dialogs_test admin_dialogs_test.cpp
  LIBS zor_testservers zor_test_fakes zor_test_log_record zor_test_support THREADS)
