# Tests of the preferences' data and document.
zor_add_test(zorcom_prefs_data_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_data_test.cpp LIBS zorcom_core)
