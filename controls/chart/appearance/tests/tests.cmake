# Templates, their entries and collection, and their exchange with a real
# charting control through its call log and failures.
zor_add_test(zorchart_appearance_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/properties_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transfer_test.cpp ${CMAKE_CURRENT_LIST_DIR}/look_snapshot_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/coll_mgr_test.cpp
  LIBS zorchart_core zorstockchart_core)
