# Bar starts, bar iterators and live updators.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChartBarStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataBarIterators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataTickIterator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataDummyIterator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataUpdator.cpp)
