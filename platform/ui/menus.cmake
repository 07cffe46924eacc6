# Pop-up menus, the clipboard and the in-process drag session.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/menu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/menu_track.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/accel.cpp)
zor_add_test(zorui_menus_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/menus_test.cpp LIBS zorui)
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/clipboard.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dragdrop.cpp)
zor_add_test(zorui_dragdrop_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/dragdrop_test.cpp LIBS zorui)
zor_add_test(zorui_clipboard_screen_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/clipboard_screen_test.cpp
  LIBS zorui PkgConfig::ZORUI_X11)
zor_add_test(zorui_menus_screen_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/menus_screen_test.cpp
  LIBS zorui PkgConfig::ZORUI_XTEST)
