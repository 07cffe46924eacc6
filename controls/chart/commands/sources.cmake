# The command model: commands, their lists and parameters, the command ids,
# the id-to-text table and the process's id and line-name counters.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartIDMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartResourceMgr.cpp)
