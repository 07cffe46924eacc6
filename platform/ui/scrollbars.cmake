# Scroll bars: the scroll-bar control, a window's own bars, scrolling a
# window's contents.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/scroll_bar_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollbar_control.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_scrollbars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/afxwin_scroll.cpp)
zor_add_test(zorui_scrollbars_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/scrollbars_test.cpp LIBS zorui)
# On a screen of the test's own (Xvfb): a person scrolls a scroll view.
zor_add_test(zorui_scrollbars_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/scrollbars_screen_test.cpp
  LIBS zorui zormfc PkgConfig::ZORUI_XTEST)
