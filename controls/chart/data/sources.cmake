# The data objects, their history requests and dates.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataMinute.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataHour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataDay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataWeek.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataMonth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataTick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataDummy.cpp)
