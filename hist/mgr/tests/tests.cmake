# The manager: activation through the registry, its properties, the queue,
# delivery to the requesting threads and shutdown.
zor_add_test(zorhist_mgr_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mgr_activation_test.cpp
  LIBS zor_idl zor_common zorole zorwin zddll THREADS)
target_include_directories(zorhist_mgr_activation_test PRIVATE ${ZORHIST_TEST_INCLUDES})
add_dependencies(zorhist_mgr_activation_test ZorHist zorregsvr)

zor_add_test(zorhist_mgr_delivery_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mgr_delivery_test.cpp
  LIBS zorhist_core zor_testservers zor_test_log_record THREADS)
target_include_directories(zorhist_mgr_delivery_test PRIVATE ${ZORHIST_TEST_INCLUDES})

zor_add_test(zorhist_mgr_shutdown_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mgr_shutdown_test.cpp
  LIBS zorhist_core zor_testservers zor_test_log_record THREADS)
target_include_directories(zorhist_mgr_shutdown_test PRIVATE ${ZORHIST_TEST_INCLUDES})
