# The mirror alone, and kept in step with a real charting control through
# its events, call log and failures.
zor_add_test(zorchart_panels_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mirror_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/control_sync_test.cpp LIBS zorchart_core zorstockchart_core)
