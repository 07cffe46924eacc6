# The chart's view: for now the holder of its charting control.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartView.cpp)
