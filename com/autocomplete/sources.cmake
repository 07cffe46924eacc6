# Symbol auto-completion: the per-kind lists of recent symbols, their string
# list, the edits attached to them and the replies of the sends to those.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CZorAutoComplete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CAutoCompleteItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CAutoCompleteTarget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SendReplies.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
