# The totals and texts of the balances views, worked out by hand.
zor_add_test(zorqq_balances_totals_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/balances_totals_test.cpp
  LIBS zorqq_balances)
# The control in the process on the real order client and quote server
# against the test servers over loopback, and its tooltips on stand-ins.
zor_add_test(zorqq_balances_window_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/balances_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/balances_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/balances_stand_ins_test.cpp
  LIBS zorqq_balances zor_test_fakes zor_testservers)
add_dependencies(zorqq_balances_window_test ZorOrders ZorQuote zorregsvr)
# The control of the registered module through our container.
zor_add_test(zorqq_balances_module_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/balances_module_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorqq_balances_module_test ZorQQ zorregsvr)
# On an X screen of the test's own, with a person's clicks and keys (XTest).
pkg_check_modules(ZORQQ_BALANCES_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorqq_balances_screen_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/balances_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/balances_screen_test.cpp
  LIBS zorqq_balances zor_test_fakes zor_testservers PkgConfig::ZORQQ_BALANCES_XTEST)
add_dependencies(zorqq_balances_screen_test ZorOrders ZorQuote zorregsvr)
