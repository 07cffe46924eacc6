# The id tables, the counters and the command lists.
zor_add_test(zorchart_commands_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/commands_test.cpp LIBS zorchart_core)
