# file enumeration and screen metrics
list(APPEND ZORWIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/findfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fullpath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp)
