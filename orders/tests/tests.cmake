# Tests of the order module: the module's own (queue thread, timers, the
# order client object, activation through the registry) and those of each
# part, in the part's own file.
set(ZORORDERS_TEST_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/orders)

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

include(${CMAKE_CURRENT_LIST_DIR}/connection.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/dispatch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/routes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/positions.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/accounts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/openorders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/journal.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/history.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/placement_records.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/placement_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/placement_confirm.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/placement_submit.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/placement_cancel.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/admin.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/unused.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/closing.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/localapi.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/changeorder.cmake)
