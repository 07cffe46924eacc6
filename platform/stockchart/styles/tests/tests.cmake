# The shapes of the price styles that leave time behind.
zor_add_test(stockchart_styles_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/price_styles_test.cpp LIBS zorstockchart_core)
