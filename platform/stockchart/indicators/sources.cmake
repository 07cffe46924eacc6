# The indicator catalogue, its formulas and a chart's indicator lines.
list(APPEND STOCKCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/averages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/oscillators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chart_indicators.cpp)
