# Tests of the history module, one file of targets per part.
set(ZORHIST_TEST_INCLUDES ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/hist)
include(${CMAKE_CURRENT_LIST_DIR}/mgr.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/protocol.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/data.cmake)
