# The chart's records, series, panels, drawn lines, look and visible range.
list(APPEND STOCKCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/record_axis.cpp
  ${CMAKE_CURRENT_LIST_DIR}/visible_range.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_model.cpp)
