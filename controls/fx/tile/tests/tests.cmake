# The tile's number helpers as tables, its quote, position and hit rules,
# its size in a look, and its painting read back by pixel.
zor_add_test(zorqq_fx_tile_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fx_tile_test.cpp
  LIBS zorqq_fx zor_test_fakes)
