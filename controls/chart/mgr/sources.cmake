# The data manager, its cache and the registry of live charts.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataColls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDataMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartMgr.cpp)
