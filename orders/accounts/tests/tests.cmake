# Tests of accounts and the account collection: through the order client's
# dispatcher, against the order test server, and across apartments.
zor_add_test(zororders_accounts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/accounts_test.cpp
  LIBS zororders_core zor_test_fakes)
target_include_directories(zororders_accounts_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
zor_add_test(zororders_accounts_server_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/accounts_server_test.cpp
  LIBS zororders_core zor_test_fakes zor_testservers THREADS)
target_include_directories(zororders_accounts_server_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
zor_add_test(zororders_accounts_apartment_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/accounts_apartment_test.cpp
  LIBS zororders_core zor_test_fakes THREADS)
target_include_directories(zororders_accounts_apartment_test PRIVATE ${ZORORDERS_TEST_INCLUDES})
