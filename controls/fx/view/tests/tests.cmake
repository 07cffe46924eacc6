# The board view: its layout, arrow and drop rules and menu ids as tables,
# and the view's window worked through the window driver, pictured.
zor_add_test(zorqq_fx_view_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_view_test.cpp
  LIBS zorqq_fx zor_test_fakes)
