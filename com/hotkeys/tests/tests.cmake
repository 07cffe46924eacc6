# The hot-key records, table and file on an object made in this process.
zor_add_test(zorcom_hotkeys_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotkeys_model_test.cpp LIBS zorcom_core)

# The login's sources and the saves, against the test permission server.
zor_add_test(zorcom_hotkeys_server_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotkeys_server_test.cpp
  LIBS zor_test_fakes zor_testservers zorcommon zddll THREADS)
target_include_directories(zorcom_hotkeys_server_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_hotkeys_server_test ZorCom zorcomfakes zorregsvr)

# Keys pressed in a session with the real order module, against the test
# permission and order servers.
zor_add_test(zorcom_hotkeys_process_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotkeys_process_test.cpp
  LIBS zor_test_fakes zor_testservers zorcommon zddll THREADS)
target_include_directories(zorcom_hotkeys_process_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_hotkeys_process_test ZorCom ZorOrders zorcomfakes zorregsvr)
