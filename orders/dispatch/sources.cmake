# The inbound dispatch of order-server and internal messages, their
# normalisation, and the seams to the trading state.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientDispatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientNormalise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TradingState.cpp)
