zor_add_test(zorwin_registry_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/registry_test.cpp LIBS zorwin THREADS)
