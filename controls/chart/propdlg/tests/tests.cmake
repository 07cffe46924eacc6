# The property dialogs: their trees and what OK writes back.
zor_add_test(zorchart_propdlg_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/propdlg_test.cpp
  LIBS zorchart_core zorstockchart_core)
