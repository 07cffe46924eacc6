# Helpers nothing in the module calls yet: gzip files and documents, a multicast sender.
find_package(ZLIB REQUIRED)
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CGzipFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGzipMirrorFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CGzipDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZORMulticastServer.cpp)
list(APPEND ZORORDERS_LIBS zormfc ZLIB::ZLIB)
