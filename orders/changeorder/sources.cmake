# The change-order dialog: its resource, logic and layout, and the module's
# signed item-data exchange.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CCxlReplaceDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCxlReplaceDlgLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CCxlReplaceDlgResource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SignedCBItemData.cpp)
