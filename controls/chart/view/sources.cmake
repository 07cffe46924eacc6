# The chart's view: the holder of its charting control and the window it
# makes the control in.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewUpdate.cpp)
