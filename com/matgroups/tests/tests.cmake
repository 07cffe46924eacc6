# Tests of the multi-account groups: the objects and their section of the
# preferences document on their own; their events through a session manager
# made in this process, the all-accounts group, the group manager window of
# the queue thread, and a save and the next login against the test
# permission server.
zor_add_test(zorcom_matgroups_object_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/groups_object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups_section_test.cpp
  LIBS zorcom_core zor_test_log_record THREADS)
zor_add_test(zorcom_matgroups_session_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/groups_events_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups_all_accounts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/groups_roundtrip_test.cpp
  LIBS zorcom_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zorcom_matgroups_session_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_matgroups_session_test zorcomfakes zorregsvr)
include(${CMAKE_CURRENT_LIST_DIR}/../dialog/tests/tests.cmake)
