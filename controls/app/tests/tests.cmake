# Registration, activation through the container, events, ambient properties and unloading.
zor_add_test(zorqq_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  LIBS zoraxhost zorui zorole zorwin zor_idl)
add_dependencies(zorqq_activation_test ZorQQ zorregsvr)
