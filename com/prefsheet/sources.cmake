# The preference sheet: the sheet with its header, the pages' shared base,
# the pages of the general, market depth, order book, grid and FX board
# options, the page rules and ShowPropertySheet with its write-back.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsSheetHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsPageBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsBalloons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsPageRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsPageTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsGeneral.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsPageL2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsPageBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsGridPages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsPageForex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowPropertySheet.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
