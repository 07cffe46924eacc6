# The manager: its life, properties, worker and queue, windows and delivery,
# the module's application object and its registry entries.
list(APPEND ZORHIST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistMgr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistMgrPriv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistMgrWorker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHistMgrWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CHistRequestQueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CHistCompWnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistRegistration.cpp)
