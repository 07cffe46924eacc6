# Timer queue and client connection: built into each variant of the message
# library.
list(APPEND ZORMSG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/CTimerQueueEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/CTimerQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/ZORClient.cpp)
# zorcommon: the date-time class of the due-time forms.
list(APPEND ZORMSG_LIBS zoripc zorcommon)
