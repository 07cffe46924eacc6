# sync objects, queues, windows, timers
list(APPEND ZORWIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/last_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/handle_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/kernel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sync_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/named_mutex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unload.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_queue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_props.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_service.cpp
  ${CMAKE_CURRENT_LIST_DIR}/waitable_timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/threadpool_timer.cpp
)
