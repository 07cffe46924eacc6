# The board document on the test's preferences, quote server and order
# client: its operations, board naming, save and open, refusals, positions
# and quotes.
zor_add_test(zorqq_fx_document_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_document_test.cpp
  LIBS zorqq_fx zor_test_fakes zor_test_log_capture)
