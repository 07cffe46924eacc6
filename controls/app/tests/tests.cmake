# Registration, activation through the container, events, ambient properties and unloading.
zor_add_test(zorqq_activation_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/activation_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorqq_activation_test ZorQQ zorregsvr)
# The controls' property pages in the property frame, through the window driver.
zor_add_test(zorqq_property_pages_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/property_pages_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorqq_property_pages_test ZorQQ zorregsvr)
# The property frame on an X server of the test's own, worked with the keys (XTest).
pkg_check_modules(ZORQQ_PAGES_XTEST REQUIRED IMPORTED_TARGET xtst x11)
zor_add_test(zorqq_property_pages_screen_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/property_pages_screen_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl PkgConfig::ZORQQ_PAGES_XTEST)
add_dependencies(zorqq_property_pages_screen_test ZorQQ zorregsvr)
# The controls' properties saved into our container's property bags and loaded from them.
zor_add_test(zorqq_persistence_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/persistence_test.cpp
  LIBS zoraxhost zorcommon zor_test_fakes zorui zorole zorwin zor_idl)
add_dependencies(zorqq_persistence_test ZorQQ zorregsvr)
