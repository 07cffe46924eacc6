# Positions, the position collection and buying power.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorAccountBuyingPower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientPositions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPosition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPositions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorSymbolBP.cpp)
