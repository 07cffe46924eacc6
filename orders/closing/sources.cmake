# Closing positions: one position's close, and several with one confirmation;
# the close-part dialog's logic.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CClosePartDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPositionClose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPositionsClose.cpp)
