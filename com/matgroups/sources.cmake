# The multi-account trading groups: the collection, its groups and their
# accounts, their events through the session manager, their section of the
# preferences document, and (dialog/) the group manager window of the
# module's queue thread.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MatGroupEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorMATAccount.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorMATGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorMATGroups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatGroupsSection.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
include(${CMAKE_CURRENT_LIST_DIR}/dialog/sources.cmake)
