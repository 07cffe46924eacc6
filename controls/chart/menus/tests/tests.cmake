# The chart's menus built from a document's command lists: their items,
# submenus, radio and check marks, greyed entries and pictures.
zor_add_test(zorchart_menus_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/menus_test.cpp
  LIBS zorchart_core zorstockchart_core)
