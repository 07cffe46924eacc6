zor_add_test(zor_locks_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/locks_test.cpp
  LIBS zor_common zorwin THREADS)
target_include_directories(zor_locks_test PRIVATE ${ZOR_COM_ERROR_INCLUDE})

# Every message test runs against both builds of the library.
set(ZORMSG_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fix_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_test.cpp)
foreach(variant session order)
  zor_add_test(zormsg_${variant}_test SOURCES ${ZORMSG_TEST_SOURCES} LIBS zormsg_${variant} zor_test_log_capture)
endforeach()

zor_add_test(zormsg_threads_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/threads_test.cpp
  LIBS zormsg_session zor_test_log_capture THREADS)

zor_add_test(timer_queue_test THREADS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/timer_queue_test.cpp
  LIBS zormsg_session)

zor_add_test(zor_client_test THREADS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/zor_client_test.cpp
  LIBS zormsg_session zor_test_log_capture)
