# Device contexts, fonts, images, rendering and the X screen.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/font.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/image.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sys_colors.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/paint.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/paint_default.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/render.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_x11.cpp)
zor_add_test(zorui_drawing_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/drawing_dc_test.cpp LIBS zorui)
zor_add_test(zorui_render_test THREADS SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/drawing_render_test.cpp LIBS zorui)
# On an X server of the test's own (Xvfb), driven by synthetic input.
pkg_check_modules(ZORUI_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorui_screen_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/screen_xvfb_test.cpp LIBS zorui PkgConfig::ZORUI_XTEST)
