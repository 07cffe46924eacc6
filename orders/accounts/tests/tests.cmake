# Tests of accounts and the account collection: through the order client's
# dispatcher, against the order test server, and across apartments.
zororders_add_test(zororders_accounts_test accounts_test.cpp LIBS zor_test_fakes)
zororders_add_test(zororders_accounts_server_test accounts_server_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
zororders_add_test(zororders_accounts_apartment_test accounts_apartment_test.cpp LIBS zor_test_fakes THREADS)
