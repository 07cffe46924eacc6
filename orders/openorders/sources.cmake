# Open orders, the open-order collection and its day logs.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorOpenOrder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOpenOrders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOpenOrdersLogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientOpenOrders.cpp)
