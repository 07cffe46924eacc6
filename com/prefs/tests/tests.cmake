# Tests of the preferences' data and document.
zor_add_test(zorcom_prefs_data_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_data_test.cpp LIBS zorcom_core)
zor_add_test(zorcom_prefs_market_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/market_info_test.cpp
  LIBS zorcom_core zor_test_fakes)
zor_add_test(zorcom_prefs_fonts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/font_cache_test.cpp LIBS zorcom_core)
find_package(pugixml REQUIRED)
zor_add_test(zorcom_prefs_document_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_document_test.cpp
  LIBS zorcom_core pugixml::pugixml)
zor_add_test(zorcom_prefs_reading_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_reading_test.cpp
  LIBS zorcom_core zor_test_fakes)

# The preferences object made in this process: its values and index rules,
# late binding, the route table and per-market look-ups, its events, the
# document's load and save, the named lists and the basket files.
zor_add_test(zorcom_prefs_object_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/prefs_object_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_routes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_events_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_serialize_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_lists_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/prefs_baskets_test.cpp
  LIBS zorcom_core zor_test_fakes THREADS)
target_include_directories(zorcom_prefs_object_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

# The session's preferences object against the test permission server: the
# login's document and the saves that send it back.
zor_add_test(zorcom_prefs_server_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs_server_test.cpp
  LIBS zor_test_fakes zor_testservers zorcommon zddll THREADS)
target_include_directories(zorcom_prefs_server_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_prefs_server_test ZorCom zorcomfakes zorregsvr)
