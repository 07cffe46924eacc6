# The appearance model: look values, templates with their series and line
# entries, the exchange with the charting control, the template collection.
list(APPEND ZORCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CChartProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPropertiesColl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPropertiesCollMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CChartPropertiesSeries.cpp)
