# The chart's popup menus: their items, radio groups and marks, and the
# document's cache of them.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartPopupMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPopupMenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPopupMenusMgr.cpp)
