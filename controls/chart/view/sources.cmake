# The chart's view: the holder of its charting control and the window it
# makes the control in, the pan-drag of the chart with the mouse and its scroll bar.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewDrag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDragMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChartDragCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartViewScrollBar.cpp)
