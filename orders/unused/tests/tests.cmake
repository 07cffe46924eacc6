# Tests of the gzip files and documents and of the multicast sender.
zor_add_test(zororders_gzip_file_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/unused_gzip_test.cpp
  LIBS zororders_core zormfc ZLIB::ZLIB)
target_include_directories(zororders_gzip_file_test PRIVATE ${ZORORDERS_TEST_INCLUDES})

zor_add_test(zororders_multicast_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/unused_multicast_test.cpp
  LIBS zororders_core zor_test_log_capture)
target_include_directories(zororders_multicast_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
