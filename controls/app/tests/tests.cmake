# Registration, activation through the container, events, ambient properties and unloading.
zor_add_test(zorqq_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  LIBS zoraxhost zorui zorole zorwin zor_idl)
add_dependencies(zorqq_activation_test ZorQQ zorregsvr)
# The controls' property pages in the property frame, through the window driver.
zor_add_test(zorqq_property_pages_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/property_pages_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorqq_property_pages_test ZorQQ zorregsvr)
