# sync objects, queues, windows, timers
list(APPEND ZORWIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/last_error.cpp
)
