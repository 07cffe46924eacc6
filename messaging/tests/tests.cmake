zor_add_test(zor_locks_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/locks_test.cpp
  LIBS zor_common zorwin THREADS)
target_include_directories(zor_locks_test PRIVATE ${ZOR_COM_ERROR_INCLUDE})
