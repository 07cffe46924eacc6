# Bar building from scripted records, and the live updators.
zor_add_test(zorchart_bars_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bars_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/updators_test.cpp LIBS zorchart_core zor_test_fakes)
