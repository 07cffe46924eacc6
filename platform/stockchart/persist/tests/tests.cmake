# The properties and objects texts.
zor_add_test(stockchart_xml_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/chart_xml_test.cpp LIBS zorstockchart_core pugixml::pugixml)
