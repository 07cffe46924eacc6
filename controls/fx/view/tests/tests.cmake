# The board view: its layout, arrow and drop rules and menu ids as tables,
# and the view's window worked through the window driver, pictured; its
# symbol editor completes from the session module's real list.
zor_add_test(zorqq_fx_view_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_view_test.cpp
  LIBS zorqq_fx zorcom_core zor_test_fakes)
target_include_directories(zorqq_fx_view_test PRIVATE ${PROJECT_SOURCE_DIR}/com/autocomplete)
# Its keys and a drag on an X screen of the test's own (XTest).
pkg_check_modules(ZORQQ_FX_XTEST REQUIRED IMPORTED_TARGET xtst x11)
target_link_libraries(zorqq_fx_view_test PRIVATE PkgConfig::ZORQQ_FX_XTEST)
