# Pop-up menus, the clipboard and the in-process drag session.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/menu.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/menu_track.cpp)
zor_add_test(zorui_menus_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/menus_test.cpp LIBS zorui)
