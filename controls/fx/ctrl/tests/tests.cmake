# The board control of the registered module through our container, on
# fakes of the session objects: registration, properties and methods, its
# events, two controls' boards, and a picture of a live board.
zor_add_test(zorqq_fx_control_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_control_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorqq_fx_control_test ZorQQ ZorSmOE zorregsvr)
# The board in the process on the real order client and quote server against
# the test servers over loopback: an ask clicked, placed, filled and shown.
zor_add_test(zorqq_fx_session_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_session_test.cpp
  LIBS zorqq_fx zor_test_fakes zor_testservers)
add_dependencies(zorqq_fx_session_test ZorOrders ZorQuote ZorSmOE zorregsvr)
# The live board controls in the process, linked in: boards open by their
# exact names, the greyed Open entries, and controls on two threads.
zor_add_test(zorqq_fx_control_list_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_control_list_test.cpp
  LIBS zorqq_fx zor_test_fakes THREADS)
