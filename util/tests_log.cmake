zor_add_test(zddll_settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/registry_settings_test.cpp LIBS zddll_log)
