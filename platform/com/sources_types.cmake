list(APPEND ZOROLE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/guid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/bstr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/variant.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/dispinvoke.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/safearray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/recordinfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/oledate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/errorinfo.cpp)
