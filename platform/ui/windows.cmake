# Windows, dialogs, the MFC-shaped classes and the driver.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/window_hooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_geometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wnd_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mouse_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_hooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/afxwin_wnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/afxwin_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/propsheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/property_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colordlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fontdlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ddx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/driver.cpp)
zor_add_test(zorui_windows_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/tests/windows_record_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/windows_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/windows_mfc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/windows_mouse_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/windows_cursor_test.cpp
  LIBS zorui)
zor_add_test(zorui_windows_thread_test THREADS SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/windows_thread_test.cpp LIBS zorui)
# On a screen of the test's own (Xvfb): a person answers modal dialogs.
zor_add_test(zorui_windows_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/windows_screen_test.cpp
  LIBS zorui zorcommon PkgConfig::ZORUI_XTEST)
# The cursors a person sees on a screen of the test's own, read back from the server.
pkg_check_modules(ZORUI_XFIXES REQUIRED IMPORTED_TARGET xfixes xtst x11)
zor_add_test(zorui_cursor_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/screen_cursor_test.cpp
  LIBS zorui PkgConfig::ZORUI_XFIXES)
