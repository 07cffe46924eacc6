# The order-event sounds on an object made in this process.
zor_add_test(zorcom_sounds_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sounds_test.cpp LIBS zorcom_core)
