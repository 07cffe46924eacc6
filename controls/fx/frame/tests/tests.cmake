# The forex frame: its rows as a table, the locked splitter, and the
# order-entry control of the registered module under the board following a
# person's clicks and keys on the tiles.
zor_add_test(zorqq_fx_frame_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_frame_test.cpp
  LIBS zorqq_fx zor_test_fakes)
add_dependencies(zorqq_fx_frame_test ZorSmOE zorregsvr)
