# The alert log of a session manager made in this process (over the fakes
# registered in the test's registry): its entries, look-ups, snapshots, the
# clear, the events and the items lock.
zor_add_test(zorcom_alerts_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/alerts_test.cpp
  LIBS zorcom_core zor_test_fakes THREADS)
target_include_directories(zorcom_alerts_test PRIVATE ${ZORCOM_TEST_INCLUDES})
add_dependencies(zorcom_alerts_test zorcomfakes zorregsvr)
