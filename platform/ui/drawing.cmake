# Device contexts, fonts, images, rendering and the X screen.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/font.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/olefont.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/image.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dc_memory.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sys_colors.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/paint.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/paint_default.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/render.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/screen_x11.cpp)
zor_add_test(zorui_drawing_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/drawing_dc_test.cpp LIBS zorui)
zor_add_test(zorui_olefont_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/olefont_test.cpp LIBS zorui)
zor_add_test(zorui_render_test THREADS SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/drawing_render_test.cpp LIBS zorui)
# A program whose process exits while one of its threads draws text.
add_executable(zorui_exit_drawing_helper ${CMAKE_CURRENT_SOURCE_DIR}/tests/exit_drawing_helper.cpp)
target_link_libraries(zorui_exit_drawing_helper PRIVATE zorui Threads::Threads)
if(ZOR_TSAN)
  target_sources(zorui_exit_drawing_helper PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/tsan_suppressions.cpp)
endif()
zor_add_test(zorui_exit_test THREADS SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/drawing_exit_test.cpp)
add_dependencies(zorui_exit_test zorui_exit_drawing_helper)
# On an X server of the test's own (Xvfb), driven by synthetic input.
pkg_check_modules(ZORUI_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorui_screen_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/screen_xvfb_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/screen_keyboard_test.cpp LIBS zorui PkgConfig::ZORUI_XTEST)
