# The document on a real charting control and stand-in preferences, and its
# command lists.
zor_add_test(zorchart_doc_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/doc_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commands_doc_test.cpp ${CMAKE_CURRENT_LIST_DIR}/handlers_test.cpp ${CMAKE_CURRENT_LIST_DIR}/template_choice_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/template_prefs_test.cpp
  LIBS zorchart_core zorstockchart_core)
