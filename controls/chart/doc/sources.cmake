# The chart document: its life, symbol and first template, its command
# lists and their executors, its template loads and saves, and the error
# balloons.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartDoc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocTemplateCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocIntervals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocStyles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocTemplates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartDocTemplatePrefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartErrorMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChartTemplateChoice.cpp)
