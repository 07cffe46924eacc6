# The group manager dialog: its resources, its list controls and buttons,
# the import dialog, the state machine and the account operations.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MatGroupDlgResources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MatDlgText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMATGroupListCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMATSelectedAccountsListCtrl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMatButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CImportUserGroupsDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMATGroupMgrDlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMATGroupMgrDlgAccounts.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
