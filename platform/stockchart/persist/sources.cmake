# The properties, objects and file texts.
list(APPEND STOCKCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_xml.cpp)
