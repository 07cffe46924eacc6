# The chart toolbar: its button table, rows, symbol box and manager.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ChartToolBarButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartToolBarButtonInfos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartEditSymbol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartToolBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartToolBarMgr.cpp)
