# The local API server: a front end on this machine trades through the order
# client and gets a copy of what it processes; and a small tokenizer.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ServerClass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CAPIServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ApiOrders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CClientImplApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientLocalApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Parser.cpp)
