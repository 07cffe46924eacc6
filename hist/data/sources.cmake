# The data objects: their shared part, the three kinds, live updates.
list(APPEND ZORHIST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistTick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistMinBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistDayBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistCursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistExchanges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistLiveUpdate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistTime.cpp)
