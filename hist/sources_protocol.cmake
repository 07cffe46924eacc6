# The exchange of one request with the history server and the decoding of
# its reply's payload.
list(APPEND ZORHIST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HistProtocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistPayload.cpp)
