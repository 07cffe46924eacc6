# The mouse's tools and hit tests.
list(APPEND STOCKCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/mouse_tools.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hit_test.cpp)
