# The inbound dispatch of order-server and internal messages, and their
# normalisation.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientDispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientNormalise.cpp)
