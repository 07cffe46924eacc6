# The chart's property dialogs over the property-tree control.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartPropertiesDlg2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChartObjectDialogs.cpp)
