# The document's history requests: first and earlier data, tick refetch,
# retry of failed requests and empty bars where no earlier data exists.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartDocRequests.cpp)
