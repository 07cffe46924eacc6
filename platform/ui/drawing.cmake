# Device contexts, fonts, images, rendering and the X screen.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/font.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/image.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sys_colors.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_x11.cpp)
zor_add_test(zorui_drawing_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/drawing_dc_test.cpp LIBS zorui)
