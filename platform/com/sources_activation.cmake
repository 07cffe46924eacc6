list(APPEND ZOROLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/activation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/apartment.cpp)
