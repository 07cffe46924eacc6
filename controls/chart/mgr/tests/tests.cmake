# The data manager and its cache, and the registry of live charts, on a
# scripted history manager.
zor_add_test(zorchart_mgr_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/mgr_test.cpp ${CMAKE_CURRENT_LIST_DIR}/registry_test.cpp
  LIBS zorchart_core zor_test_fakes)
