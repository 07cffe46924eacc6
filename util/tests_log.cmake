zor_add_test(zddll_settings_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/registry_settings_test.cpp LIBS zddll_log)

# A second host process for the tests that span processes.
add_executable(zddll_log_peer ${CMAKE_CURRENT_LIST_DIR}/tests/log_peer.cpp)
target_link_libraries(zddll_log_peer PRIVATE zddll)

zor_add_test(zddll_log_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/logging_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/severities_dialog_test.cpp LIBS zddll_log THREADS)
zor_add_test(zddll_log_processes_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/log_processes_test.cpp
  LIBS zddll_log)
add_dependencies(zddll_log_processes_test zddll_log_peer zdmsg)

# The Java entry, called by a real JVM when the machine has one.
zor_add_test(zddll_java_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/java_entry_test.cpp LIBS zddll_log)
find_program(ZDDLL_JAVA java)
if(ZDDLL_HAS_JAVA_ENTRY AND ZDDLL_JAVAC AND ZDDLL_JAVA)
  set(_zddll_classes ${CMAKE_CURRENT_BINARY_DIR}/java-classes)
  set(_zddll_java_sources ${CMAKE_CURRENT_LIST_DIR}/tests/java/zddllLogger/zddll.java
    ${CMAKE_CURRENT_LIST_DIR}/tests/java/zddllLogger/Probe.java)
  add_custom_command(OUTPUT ${_zddll_classes}/zddllLogger/Probe.class
    COMMAND ${ZDDLL_JAVAC} -d ${_zddll_classes} ${_zddll_java_sources}
    DEPENDS ${_zddll_java_sources} VERBATIM)
  add_custom_target(zddll_java_classes DEPENDS ${_zddll_classes}/zddllLogger/Probe.class)
  # A sanitized library in an uninstrumented JVM needs the sanitizer runtimes first.
  set(_zddll_preload "")
  if(ZOR_SANITIZE)
    foreach(_rt libasan.so libubsan.so)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_rt} OUTPUT_VARIABLE _path
        OUTPUT_STRIP_TRAILING_WHITESPACE)
      list(APPEND _zddll_preload ${_path})
    endforeach()
    list(JOIN _zddll_preload ":" _zddll_preload)
  endif()
  target_compile_definitions(zddll_java_test PRIVATE ZDDLL_JAVA="${ZDDLL_JAVA}" ZDDLL_JAVA_CLASSES="${_zddll_classes}"
    ZDDLL_LIB_DIR="$<TARGET_FILE_DIR:zddll>" ZDDLL_PRELOAD="${_zddll_preload}")
  add_dependencies(zddll_java_test zddll_java_classes zddll)
endif()
