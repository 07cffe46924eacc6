# The data objects on a scripted history manager: requests, events, dates,
# new ticks and the placeholder.
zor_add_test(zorchart_data_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_requests_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_dates_test.cpp LIBS zorchart_core zor_test_fakes)
