# The order-server connection: the connection thread, logon, sending and
# receiving, liveness and reconnection.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CClientImpl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDataClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZOROrderClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderTypeFolding.cpp)
