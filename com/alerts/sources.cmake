# The alert log: its entries and the collection the session manager keeps.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CZorAlert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorAlerts.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
