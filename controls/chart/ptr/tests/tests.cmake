# The counted pointer and the iterator.
zor_add_test(zorchart_ptr_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ptr_test.cpp LIBS zorchart_core)
