zor_add_test(zorui_dialog_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/dialog_test.cpp LIBS zorui)
