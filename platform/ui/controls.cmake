# The standard controls.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/control_state.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/item_list.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/list_scroll.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/static_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/button_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/edit_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/combobox_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/listbox_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/progress_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/header_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/listview_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tooltip_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/autocomplete.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/control_paint.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/control_wrappers.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/afxcmn.cpp)
# The slider, tab, up-down and hot-key controls, and the file-open dialog.
target_sources(zorui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/control_dc.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/trackbar_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tab_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/updown_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/hotkey_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/toolbar_control.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/key_names.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/file_dialog.cpp)
zor_add_test(zorui_controls_test SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_text_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_lists_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_driver_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_scroll_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_labels_test.cpp
  LIBS zorui)
zor_add_test(zorui_controls_render_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_render_test.cpp LIBS zorui)
zor_add_test(zorui_controls_more_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_tab_spin_hotkey_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/controls_list_checks_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/file_dialog_test.cpp
  LIBS zorui)
