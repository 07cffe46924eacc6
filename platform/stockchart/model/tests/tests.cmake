# The record axis, the visible range and the panels.
zor_add_test(stockchart_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/model_test.cpp LIBS zorstockchart_core)
