# The chart document's helpers: the template its string data names and that
# template's file, and the error balloons.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartErrorMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChartTemplateChoice.cpp)
