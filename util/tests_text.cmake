zor_add_test(zddll_format_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/format_test.cpp LIBS zddll_format)
zor_add_test(zddll_crypt_math_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/crypt_math_test.cpp
  LIBS zddll_crypt cryptopp)
zor_add_test(zddll_hash_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/hash_test.cpp LIBS zddll)
zor_add_test(zddll_layout_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/layout_test.cpp LIBS zddll)
zor_add_test(zddll_crypt_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/crypt_test.cpp LIBS zddll cryptopp)
