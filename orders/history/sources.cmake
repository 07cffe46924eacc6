# Order histories, their records and their texts.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientHistories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderHistories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderHistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryText.cpp)
