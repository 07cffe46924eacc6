# The document fed by a scripted history manager into a real charting
# control in a view window: loads, inserts, live bars, the visible range,
# retries on the test's timer clock, the window's events.
zor_add_test(zorchart_feed_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/feed_test.cpp
  LIBS zorchart_core zorstockchart_core)
