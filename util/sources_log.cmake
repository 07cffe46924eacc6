# Logging, registry settings, the severities dialog and the Java entry. The
# settings and logging code is an object library so that its tests can drive
# the logger's life cycle themselves; the load-time start is the library's own.
add_library(zddll_log OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/settings_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/viewer_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/czdmsg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logging.cpp
  ${CMAKE_CURRENT_LIST_DIR}/severities_dialog.cpp)
target_include_directories(zddll_log PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(zddll_log PUBLIC zorwin zorui)
list(APPEND ZDDLL_LIBS zorui)
list(APPEND ZDDLL_SOURCES $<TARGET_OBJECTS:zddll_log> ${CMAKE_CURRENT_LIST_DIR}/zddll_main.cpp)
