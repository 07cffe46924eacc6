# Positions, the position collection and buying power.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorSymbolBP.cpp)
