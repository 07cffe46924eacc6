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

# The Java entry, built when a JDK's jni.h is at hand (JAVA_HOME, the JDK of
# javac, or the system default JDK).
set(_zddll_jni_hints "")
if(DEFINED ENV{JAVA_HOME})
  list(APPEND _zddll_jni_hints "$ENV{JAVA_HOME}/include")
endif()
find_program(ZDDLL_JAVAC javac)
if(ZDDLL_JAVAC)
  file(REAL_PATH "${ZDDLL_JAVAC}" _zddll_javac)
  get_filename_component(_zddll_jdk_bin "${_zddll_javac}" DIRECTORY)
  list(APPEND _zddll_jni_hints "${_zddll_jdk_bin}/../include")
endif()
find_path(ZDDLL_JNI_INCLUDE jni.h HINTS ${_zddll_jni_hints} PATHS /usr/lib/jvm/default-java/include NO_DEFAULT_PATH)
if(ZDDLL_JNI_INCLUDE AND EXISTS "${ZDDLL_JNI_INCLUDE}/linux/jni_md.h")
  add_library(zddll_java OBJECT ${CMAKE_CURRENT_LIST_DIR}/java_entry.cpp)
  target_include_directories(zddll_java PRIVATE ${ZDDLL_JNI_INCLUDE} ${ZDDLL_JNI_INCLUDE}/linux
    ${CMAKE_CURRENT_LIST_DIR}/include)
  target_link_libraries(zddll_java PRIVATE zorwin)
  list(APPEND ZDDLL_SOURCES $<TARGET_OBJECTS:zddll_java>)
  set(ZDDLL_HAS_JAVA_ENTRY ON)
else()
  message(STATUS "zddll: no jni.h found, the Java entry is not built")
  set(ZDDLL_HAS_JAVA_ENTRY OFF)
endif()
