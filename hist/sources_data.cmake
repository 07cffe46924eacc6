# The data objects: their shared part, the three kinds, live updates.
list(APPEND ZORHIST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistTick.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistMinBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistDayBar.cpp)
