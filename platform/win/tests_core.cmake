zor_add_test(zorwin_registry_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/registry_test.cpp LIBS zorwin THREADS)
zor_add_test(zorwin_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/clock_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/shared_data_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/process_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/resource_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/viewer_channel_test.cpp
  LIBS zorwin)
