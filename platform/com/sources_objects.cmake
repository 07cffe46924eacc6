list(APPEND ZOROLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/ftm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/platform_classes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/registration.cpp)
