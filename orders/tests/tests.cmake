# Tests of the order module: the module's own (queue thread, timers, the
# order client object, activation through the registry) and those of each
# part, in the part's own folder. The fixtures several parts share stay here.
set(ZORORDERS_TEST_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${ZORORDERS_INCLUDES})
foreach(part ${ZORORDERS_PARTS})
  list(APPEND ZORORDERS_TEST_INCLUDES ${PROJECT_SOURCE_DIR}/orders/${part}/tests)
endforeach()

# zororders_add_test(NAME SOURCE [LIBS lib...] [THREADS]): a test program of
# the module or one of its parts, from SOURCE in the calling file's folder,
# linked with the module's workings and LIBS, on the module's test include
# path; THREADS as for zor_add_test.
function(zororders_add_test name source)
  cmake_parse_arguments(T "THREADS" "" "LIBS" ${ARGN})
  set(threads)
  if(T_THREADS)
    set(threads THREADS)
  endif()
  zor_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${source} LIBS zororders_core ${T_LIBS} ${threads})
  target_include_directories(${name} PRIVATE ${ZORORDERS_TEST_INCLUDES})
endfunction()

zor_add_test(zororders_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  LIBS zor_idl zorole zorwin zddll THREADS)
target_include_directories(zororders_activation_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
add_dependencies(zororders_activation_test ZorOrders zorregsvr)

zororders_add_test(zororders_queue_test queue_test.cpp THREADS)
zororders_add_test(zororders_queue_bound_test queue_bound_test.cpp)

zororders_add_test(zororders_client_test client_test.cpp LIBS zor_test_fakes zor_test_log_capture THREADS)

zororders_add_test(zororders_bstr_helpers_test bstr_helpers_test.cpp)

zororders_add_test(zororders_text_set_test text_set_test.cpp)

foreach(part ${ZORORDERS_PARTS})
  include(${PROJECT_SOURCE_DIR}/orders/${part}/tests/tests.cmake)
endforeach()
