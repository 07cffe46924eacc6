# The chart window's events as the document handles them, and the
# registered messages by which it defers work to its view.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartDocEvents.cpp ${CMAKE_CURRENT_LIST_DIR}/ChartMessages.cpp)
