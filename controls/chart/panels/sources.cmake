# The mirror of the charting control's panels, series, indicators and lines.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPanelObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPanels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPanelsMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartSeriesName.cpp)
