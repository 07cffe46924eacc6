# The administrative dialogs and the short account entry, on the window layer.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdminDialogSupport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CAcctShortDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CBalCreditDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFillOrderDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGivePositionDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CTradeBreakDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorAccountsShortEntry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowQuoteSink.cpp)
