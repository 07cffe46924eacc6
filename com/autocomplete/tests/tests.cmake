# Symbol auto-completion: the lists and their settings, and edits of the
# window layer attached to them, typed into and picked from through the
# window driver, on the edit's thread and from another.
zor_add_test(zorcom_autocomplete_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/autocomplete_test.cpp
  LIBS zorcom_core zor_test_fakes THREADS)
target_include_directories(zorcom_autocomplete_test PRIVATE ${ZORCOM_TEST_INCLUDES})
