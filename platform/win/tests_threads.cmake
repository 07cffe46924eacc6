zor_add_test(win_sync_test THREADS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/sync_test.cpp
  LIBS zorwin)
zor_add_test(win_message_test THREADS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/message_test.cpp
  LIBS zorwin)
zor_add_test(win_threadpool_timer_test THREADS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/threadpool_timer_test.cpp
  LIBS zorwin)
zor_add_test(win_fls_test THREADS
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/fls_test.cpp
  LIBS zorwin)
add_library(win_unload_module SHARED ${CMAKE_CURRENT_LIST_DIR}/tests/unload_module.cpp)
target_link_libraries(win_unload_module PRIVATE zorwin)
zor_add_test(win_unload_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/unload_test.cpp
  LIBS zorwin GTest::gmock ${CMAKE_DL_LIBS})
target_compile_definitions(win_unload_test PRIVATE UNLOAD_MODULE_PATH="$<TARGET_FILE:win_unload_module>")
add_dependencies(win_unload_test win_unload_module)
zor_module_exports(win_unload_module RegisterUnloadCleanup)
