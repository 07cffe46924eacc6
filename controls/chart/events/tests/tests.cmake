# The dispatch of the chart window's events and its catch-all.
zor_add_test(zorchart_events_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/events_catch_test.cpp
  LIBS zorchart_core zorstockchart_core zor_test_log_capture)
