# The preference sheet through the window driver: the page rules, the
# sheet's pages and header, every page's validations, Cancel and Finish.
zor_add_test(zorcom_prefsheet_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/prefsheet_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefsheet_pages_test.cpp
  LIBS zorcom_core zor_test_fakes)
target_include_directories(zorcom_prefsheet_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/com/prefs/tests)
# On an X server of the test's own, answered by a person through XTest.
zor_add_test(zorcom_prefsheet_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefsheet_screen_test.cpp
  LIBS zorcom_core zor_test_fakes PkgConfig::ZORCOM_XTEST)
target_include_directories(zorcom_prefsheet_screen_test PRIVATE ${CMAKE_CURRENT_LIST_DIR}
  ${PROJECT_SOURCE_DIR}/com/prefs/tests)
