# Registry, time, processes, module resources, shared memory and the log viewer channel.
find_package(SQLite3 REQUIRED)
list(APPEND ZORWIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/make_dirs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_hive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry.cpp)
list(APPEND ZORWIN_LIBS SQLite::SQLite3)
list(APPEND ZORWIN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/runtime_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/global_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/viewer_channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atom.cpp)
