# The hot keys: their records and table, the object that loads, saves and
# hands them out, and the processing of a bound keystroke.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CHotKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHotKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorHotKeysProcess.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
