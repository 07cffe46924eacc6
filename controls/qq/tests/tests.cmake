# The quick-quote control from the registered module, in our container, on
# the registered quote server logged on to the test quote feed over loopback.
zor_add_test(zorqq_quickquote_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/qq_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qq_quotes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qq_input_test.cpp
  LIBS zoraxhost zorcommon zorui zorole zorwin zor_idl zor_common zor_testservers)
target_include_directories(zorqq_quickquote_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
add_dependencies(zorqq_quickquote_test ZorQQ ZorQuote zorregsvr)
# On an X screen of the test's own, with a person's keys and clicks (XTest).
pkg_check_modules(ZORQQ_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorqq_quickquote_screen_test SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/qq_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qq_screen_test.cpp
  LIBS zoraxhost zorcommon zorui zorole zorwin zor_idl zor_common zor_testservers PkgConfig::ZORQQ_XTEST)
target_include_directories(zorqq_quickquote_screen_test PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/..)
add_dependencies(zorqq_quickquote_screen_test ZorQQ ZorQuote zorregsvr)
