# Tests of the gzip files and documents and of the multicast sender.
zororders_add_test(zororders_gzip_file_test unused_gzip_test.cpp LIBS zormfc ZLIB::ZLIB)

zororders_add_test(zororders_multicast_test unused_multicast_test.cpp LIBS zor_test_log_capture)
