# Tests of closing positions against the order test server.
zororders_add_test(zororders_closing_test closing_test.cpp LIBS zor_test_fakes zor_testservers THREADS)
