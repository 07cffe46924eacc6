# The history-server protocol: request bytes, reply header, payload records,
# and whole exchanges against the test history server.
zor_add_test(zorhist_protocol_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol_request_test.cpp ${CMAKE_CURRENT_LIST_DIR}/protocol_header_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/protocol_payload_test.cpp
  LIBS zorhist_core)
target_include_directories(zorhist_protocol_test PRIVATE ${ZORHIST_TEST_INCLUDES})
target_link_libraries(zorhist_protocol_test PRIVATE ZLIB::ZLIB)
zor_add_test(zorhist_protocol_exchange_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol_exchange_test.cpp ${CMAKE_CURRENT_LIST_DIR}/protocol_request_object_test.cpp
  LIBS zorhist_core zor_testservers THREADS)
target_include_directories(zorhist_protocol_exchange_test PRIVATE ${ZORHIST_TEST_INCLUDES})
