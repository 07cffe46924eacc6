zor_add_test(zddll_settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/registry_settings_test.cpp LIBS zddll_log)

# A second host process for the tests that span processes.
add_executable(zddll_log_peer ${CMAKE_CURRENT_LIST_DIR}/tests/log_peer.cpp)
target_link_libraries(zddll_log_peer PRIVATE zddll)

zor_add_test(zddll_log_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/logging_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/severities_dialog_test.cpp LIBS zddll_log)
zor_add_test(zddll_log_processes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/log_processes_test.cpp LIBS zddll_log)
add_dependencies(zddll_log_processes_test zddll_log_peer zdmsg)
