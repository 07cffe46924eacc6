# Tests of the group manager: its states and its account operations through
# the window driver over a session manager made in this process, its own
# controls, and the import of another user's groups against the test
# permission server.
zor_add_test(zorcom_matgroups_dialog_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dialog_states_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_accounts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_import_test.cpp
  LIBS zorcom_core zor_test_fakes zor_testservers)
target_include_directories(zorcom_matgroups_dialog_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/../../tests ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_matgroups_dialog_test zorcomfakes zorregsvr)
# On an X server of the test's own, worked by a person through XTest.
pkg_check_modules(MATDLG_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorcom_matgroups_dialog_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialog_screen_test.cpp
  LIBS zorcom_core zor_test_fakes PkgConfig::MATDLG_XTEST)
target_include_directories(zorcom_matgroups_dialog_screen_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}
  ${CMAKE_CURRENT_LIST_DIR}/../../tests ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_matgroups_dialog_screen_test zorcomfakes zorregsvr)
