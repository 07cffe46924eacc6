# Interval types, spans and request lengths.
list(APPEND ZORCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/CChartDataSpan.cpp)
