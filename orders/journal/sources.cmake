# The accounts' daily activity journals.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorAccountJournal.cpp)
