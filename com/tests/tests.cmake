# Tests of the session module: activation through the registry (module and
# fakes registered into the test's own registry), its inner parts, and the
# permission protocol against the test permission server.
add_library(zorcomfakes SHARED ${CMAKE_CURRENT_LIST_DIR}/fakes/comfakes_module.cpp)
target_include_directories(zorcomfakes PUBLIC ${CMAKE_CURRENT_LIST_DIR}/fakes)
target_link_libraries(zorcomfakes PUBLIC zor_test_fakes)

set(ZORCOM_TEST_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/fakes ${PROJECT_SOURCE_DIR}/platform/win/tests)

zor_add_test(zorcom_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  LIBS zor_test_fakes zorcommon zddll THREADS)
target_include_directories(zorcom_activation_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_activation_test ZorCom zorcomfakes zorregsvr)
