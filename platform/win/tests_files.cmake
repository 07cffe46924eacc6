zor_add_test(zorwin_findfile_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/findfile_test.cpp LIBS zorwin)
zor_add_test(zorwin_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/screen_test.cpp LIBS zorwin)
