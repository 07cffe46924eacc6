# Tests of the order module: the module's own (queue thread, timers, the
# order client object, activation through the registry) and those of each
# part, in the part's own folder. The fixtures several parts share stay here.
set(ZORORDERS_TEST_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${ZORORDERS_INCLUDES})
foreach(part ${ZORORDERS_PARTS})
  list(APPEND ZORORDERS_TEST_INCLUDES ${PROJECT_SOURCE_DIR}/orders/${part}/tests)
endforeach()

zor_add_test(zororders_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  LIBS zor_idl zorole zorwin zddll THREADS)
target_include_directories(zororders_activation_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
add_dependencies(zororders_activation_test ZorOrders zorregsvr)

zor_add_test(zororders_queue_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/queue_test.cpp LIBS zororders_core THREADS)
target_include_directories(zororders_queue_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
zor_add_test(zororders_queue_bound_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/queue_bound_test.cpp LIBS zororders_core)
target_include_directories(zororders_queue_bound_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_client_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/client_test.cpp
  LIBS zororders_core zor_test_fakes zor_test_log_capture THREADS)
target_include_directories(zororders_client_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_bstr_helpers_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bstr_helpers_test.cpp LIBS zororders_core)
target_include_directories(zororders_bstr_helpers_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_text_set_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_set_test.cpp LIBS zororders_core)
target_include_directories(zororders_text_set_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

foreach(part ${ZORORDERS_PARTS})
  include(${PROJECT_SOURCE_DIR}/orders/${part}/tests/tests.cmake)
endforeach()
