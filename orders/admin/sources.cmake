# The administrative channel: its connection and lines, the channel's life
# and senders, and the administrative operations with their dialogs' seam.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdminClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdminCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdminDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorAdminChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientAdmin.cpp)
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
