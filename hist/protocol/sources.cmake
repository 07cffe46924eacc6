# The exchange of one request with the history server: the request string,
# the reply header, the decoding of its payload, the socket exchange on the
# worker thread. The socket error numbers are the quote stand-in's, compiled
# in here too.
list(APPEND ZORHIST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/HistProtocol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistRequest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistReplyHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistPayload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistExchange.cpp
  ${PROJECT_SOURCE_DIR}/platform/quotes/socket_errors.cpp)
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/HistExchange.cpp PROPERTIES
  INCLUDE_DIRECTORIES ${PROJECT_SOURCE_DIR}/platform/quotes)
