# The registry of live charts.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartMgr.cpp)
