# The preferences' data and document: values and their initial state, the
# colour table, named lists and their rules, the basket files, per-market
# order defaults, the font cache and the document writer and reader.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrefsData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CMapMarketToInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CFontCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NamedListRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BasketFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsCharts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsDocumentWrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefsDocumentRead.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})

# The preferences object: its properties, route table, document load and
# save, named lists and events.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CZorPrefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPrefsProperties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPrefsRoutes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPrefsSerialize.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPrefsLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPrefsListRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorPrefsBaskets.cpp)
find_package(pugixml REQUIRED)
target_link_libraries(zorcom_core PRIVATE pugixml::pugixml)
