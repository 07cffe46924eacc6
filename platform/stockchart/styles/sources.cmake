# The price styles and the shapes of those that leave time behind.
list(APPEND STOCKCHART_SOURCES ${CMAKE_CURRENT_LIST_DIR}/price_styles.cpp)
