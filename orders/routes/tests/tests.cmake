# Tests of the order module's routes and symbol helpers.
zororders_add_test(zororders_routes_test routes_test.cpp LIBS zor_test_fakes zor_test_log_capture THREADS)

zororders_add_test(zororders_routes_symbols_test routes_symbols_test.cpp)

zororders_add_test(zororders_routes_client_test routes_client_test.cpp LIBS zor_test_fakes THREADS)
