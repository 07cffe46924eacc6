# The chart's picture, painted into images; pictures to <build>/snapshots.
zor_add_test(stockchart_drawing_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawing_test.cpp LIBS zorstockchart_core)
