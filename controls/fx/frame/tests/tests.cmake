# The forex frame: its rows as a table, and the order ticket under the
# board following a person's clicks on the tiles.
zor_add_test(zorqq_fx_frame_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_frame_test.cpp
  LIBS zorqq_fx zor_test_fakes)
