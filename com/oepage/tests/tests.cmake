# The order-entry page's painters and the page.
zor_add_test(zorcom_oepage_paint_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/routing_paint_test.cpp LIBS zorcom_core)
