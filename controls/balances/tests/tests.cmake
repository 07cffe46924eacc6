# The totals and texts of the balances views, worked out by hand.
zor_add_test(zorqq_balances_totals_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/balances_totals_test.cpp
  LIBS zorqq_balances)
