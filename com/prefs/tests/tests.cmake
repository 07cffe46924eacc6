# Tests of the preferences' data and document.
zor_add_test(zorcom_prefs_data_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_data_test.cpp LIBS zorcom_core)
zor_add_test(zorcom_prefs_market_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/market_info_test.cpp
  LIBS zorcom_core zor_test_fakes)
zor_add_test(zorcom_prefs_fonts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/font_cache_test.cpp LIBS zorcom_core)
find_package(pugixml REQUIRED)
zor_add_test(zorcom_prefs_document_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_document_test.cpp
  LIBS zorcom_core pugixml::pugixml)
