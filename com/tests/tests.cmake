# Tests of the session module: activation through the registry (module and
# fakes registered into the test's own registry), its inner parts, and the
# permission protocol against the test permission server.
add_library(zorcomfakes SHARED ${CMAKE_CURRENT_LIST_DIR}/fakes/comfakes_module.cpp)
target_include_directories(zorcomfakes PUBLIC ${CMAKE_CURRENT_LIST_DIR}/fakes ${PROJECT_SOURCE_DIR}/com)
target_link_libraries(zorcomfakes PUBLIC zor_test_fakes)
zor_com_module(zorcomfakes)

set(ZORCOM_TEST_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/fakes ${PROJECT_SOURCE_DIR}/com)

zor_add_test(zorcom_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  LIBS zor_test_fakes zorcommon zddll zor_test_support THREADS)
target_include_directories(zorcom_activation_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_activation_test ZorCom zorcomfakes zorregsvr)

zor_add_test(zorcom_perm_client_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/perm_client_test.cpp
  LIBS zorcom_core zor_testservers THREADS)
target_include_directories(zorcom_perm_client_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_perm_client_test zorregsvr)

zor_add_test(zorcom_manager_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/manager_test.cpp
  LIBS zorcom_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zorcom_manager_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_manager_test zorcomfakes zorregsvr)

zor_add_test(zorcom_helpers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/helpers_test.cpp LIBS zorcom_core)
target_include_directories(zorcom_helpers_test PRIVATE ${ZORCOM_TEST_INCLUDES})

zor_add_test(zorcom_login_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_test.cpp
  LIBS zor_test_fakes zor_testservers zorcommon zddll THREADS)
target_include_directories(zorcom_login_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_login_test ZorCom ZorOrders ZorHist zorcomfakes zorregsvr)

zor_add_test(zorcom_session_timing_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/session_timing_test.cpp
  LIBS zor_test_fakes zor_testservers zorcommon zddll THREADS)
target_include_directories(zorcom_session_timing_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_session_timing_test ZorCom zorcomfakes zorregsvr)

add_executable(zorcom_login_helper ${CMAKE_CURRENT_LIST_DIR}/login_helper.cpp)
target_link_libraries(zorcom_login_helper PRIVATE zor_idl zorole zorwin)
add_dependencies(zorcom_login_test zorcom_login_helper)

zor_add_test(zorcom_late_binding_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/late_binding_test.cpp
  LIBS zor_test_fakes zorcommon zddll)
target_include_directories(zorcom_late_binding_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_late_binding_test ZorCom zorcomfakes zorregsvr)

zor_add_test(zorcom_picture_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/picture_test.cpp LIBS zorcom_core)
target_include_directories(zorcom_picture_test PRIVATE ${ZORCOM_TEST_INCLUDES})

# The splash, status and About windows on the headless window layer.
zor_add_test(zorcom_splash_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/splash_test.cpp LIBS zorcom_core THREADS)
target_include_directories(zorcom_splash_test PRIVATE ${ZORCOM_TEST_INCLUDES})

zor_add_test(zorcom_login_windows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_windows_test.cpp
  LIBS zor_test_fakes zor_testservers zorcommon zddll zorui THREADS)
target_include_directories(zorcom_login_windows_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_login_windows_test ZorCom zorcomfakes zorregsvr)

# The login dialog, its disclaimer page and the theming and hyperlink
# helpers, through the window driver.
zor_add_test(zorcom_login_dialog_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_dialog_test.cpp
  LIBS zorcom_core zor_testservers zor_test_log_record)
target_include_directories(zorcom_login_dialog_test PRIVATE ${ZORCOM_TEST_INCLUDES})
zor_add_test(zorcom_disclaimer_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/disclaimer_test.cpp LIBS zorcom_core)
target_include_directories(zorcom_disclaimer_test PRIVATE ${ZORCOM_TEST_INCLUDES})
zor_add_test(zorcom_theme_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/theme_test.cpp LIBS zorcom_core)
target_include_directories(zorcom_theme_test PRIVATE ${ZORCOM_TEST_INCLUDES})

# The login dialog on an X server of the test's own, answered by a person through XTest.
pkg_check_modules(ZORCOM_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorcom_login_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/login_screen_test.cpp
  LIBS zorcom_core zor_testservers PkgConfig::ZORCOM_XTEST)
target_include_directories(zorcom_login_screen_test PRIVATE ${ZORCOM_TEST_INCLUDES})
