# The ticket's layout and numbers as tables.
zor_add_test(zorsmoe_ticket_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/ticket_layout_test.cpp LIBS zorsmoe_core)
# The module registered and made by our container: its class, properties,
# events and the made-in handshake, and the ticket driven as a person uses
# it with the session's order client. Pictured.
zor_add_test(zorsmoe_control_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/control_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorsmoe_control_test ZorSmOE zorregsvr)
# On an X screen of the test's own, with a person's keys and clicks (XTest).
pkg_check_modules(ZORSMOE_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorsmoe_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/screen_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl PkgConfig::ZORSMOE_XTEST)
add_dependencies(zorsmoe_screen_test ZorSmOE zorregsvr)
