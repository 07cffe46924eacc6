# Feeding history records into the charting control, and keeping the
# visible range across inserts and appends.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartDocFeed.cpp ${CMAKE_CURRENT_LIST_DIR}/CChartDocPosition.cpp)
