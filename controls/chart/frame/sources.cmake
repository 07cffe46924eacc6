# The chart's frame inside the chart control.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartAxDocFrame.cpp)
