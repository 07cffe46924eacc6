# The administrative channel: its connection and lines, the channel's life
# and senders, and the administrative operations with their dialogs' seam.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdminClient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdminCommand.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdminDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorAdminChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientAdmin.cpp)
