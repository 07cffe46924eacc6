# The template the control's string data names, and its file.
zor_add_test(zorchart_doc_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/template_choice_test.cpp LIBS zorchart_core)
