# Tests of the order module's inbound dispatch and normalisation: a real
# order client whose trading state and events are recording doubles.
zororders_add_test(zororders_dispatch_test dispatch_test.cpp LIBS zor_test_fakes THREADS)
zororders_add_test(zororders_normalise_test normalise_test.cpp LIBS zor_test_fakes)
zororders_add_test(zororders_dispatch_session_test dispatch_session_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
zororders_add_test(zororders_dispatch_alerts_test dispatch_alerts_test.cpp LIBS zor_test_fakes THREADS)
add_dependencies(zororders_dispatch_alerts_test ZorCom zorcomfakes zorregsvr)
zororders_add_test(zororders_flood_session_test flood_session_test.cpp
  LIBS zor_test_fakes zor_testservers THREADS)
