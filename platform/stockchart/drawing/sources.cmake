# Layout and painting.
list(APPEND STOCKCHART_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/price_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/series_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_painter.cpp)
