# The key editor, the Hotkeys page and the Sounds page through the driver.
zor_add_test(zorcom_keyspage_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/key_editor_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keys_sounds_pages_test.cpp
  LIBS zorcom_core zor_test_fakes zor_testservers)
target_include_directories(zorcom_keyspage_test PRIVATE ${PROJECT_SOURCE_DIR}/com/prefsheet/tests
  ${PROJECT_SOURCE_DIR}/com/prefs/tests ${ZORCOM_TEST_INCLUDES})
# The write-back on Finish runs in a session manager made in the test.
add_dependencies(zorcom_keyspage_test zorcomfakes zorregsvr)
# On a screen of the test's own (Xvfb): a person's keys in the key editor.
pkg_check_modules(KEYSPAGE_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorcom_keyspage_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/key_editor_screen_test.cpp
  LIBS zorcom_core PkgConfig::KEYSPAGE_XTEST)
