# Accounts, the account collection and the journal's seam.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AccountJournal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorAccounts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientAccounts.cpp)
