# The template dialogs and commands against a chart folder and preferences of the test's own.
zor_add_test(zorchart_templatedlg_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/templatedlg_test.cpp
  LIBS zorchart_core zorstockchart_core)
