# The preference sheet's key editor, Hotkeys page and Sounds page.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CKeyEditorDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsPageKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsPageSounds.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
