# The property dialogs: their trees and what OK writes back.
zor_add_test(zorchart_propdlg_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/propdlg_test.cpp
  LIBS zorchart_core zorstockchart_core)
# On a screen of the test's own (Xvfb): a person works the dialog with the keys.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZORCHART_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorchart_propdlg_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/propdlg_screen_test.cpp
  LIBS zorchart_core zorstockchart_core PkgConfig::ZORCHART_XTEST)
