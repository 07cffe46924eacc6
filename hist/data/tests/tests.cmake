# The data objects: cursor, records, live updates.
zor_add_test(zorhist_data_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_live_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_cursor_test.cpp
  LIBS zorhist_core)
target_include_directories(zorhist_data_test PRIVATE ${ZORHIST_TEST_INCLUDES})

# The objects made as the manager makes them, fed by the quote server from
# the test quote feed on loopback.
zor_add_test(zorhist_data_objects_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/data_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_objects_test.cpp ${CMAKE_CURRENT_LIST_DIR}/data_updates_test.cpp
  LIBS zorhist_core zor_testservers THREADS)
target_include_directories(zorhist_data_objects_test PRIVATE ${ZORHIST_TEST_INCLUDES})
add_dependencies(zorhist_data_objects_test ZorQuote zorregsvr)
