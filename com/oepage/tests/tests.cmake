# The order-entry page's painters and the page.
zor_add_test(zorcom_oepage_paint_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/routing_paint_test.cpp LIBS zorcom_core)
zor_add_test(zorcom_oepage_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/oe_page_test.cpp LIBS zorcom_core zor_test_fakes)
target_include_directories(zorcom_oepage_test PRIVATE ${PROJECT_SOURCE_DIR}/com/prefsheet/tests
  ${PROJECT_SOURCE_DIR}/com/prefs/tests)
# With the real order module, logged in against the test servers.
zor_add_test(zorcom_oepage_routes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/oe_routes_test.cpp
  LIBS zorcom_core zor_test_fakes zor_testservers zorcommon zddll THREADS)
target_include_directories(zorcom_oepage_routes_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_oepage_routes_test ZorCom ZorOrders zorcomfakes zorregsvr)
