# Closing positions: one position's close, and several with one confirmation.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorPositionClose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPositionsClose.cpp)
