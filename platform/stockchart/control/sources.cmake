# The COM object: its members by group, its window and input, its events,
# its indicator dialog, its call log and failures.
list(APPEND STOCKCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CStockChartX.cpp
  ${CMAKE_CURRENT_LIST_DIR}/members_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/members_series.cpp
  ${CMAKE_CURRENT_LIST_DIR}/members_look.cpp
  ${CMAKE_CURRENT_LIST_DIR}/members_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/members_persist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/indicator_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/events_point.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_log.cpp)
