# zor_add_test(NAME SOURCES ... [LIBS ...] [THREADS])
# One GoogleTest program; each test case runs as its own CTest test so that
# process-wide singletons never leak between cases. THREADS marks the program
# for the ThreadSanitizer run as well (label "threads"; the others "unit").
function(zor_add_test name)
  cmake_parse_arguments(T "THREADS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE ZOR_BIN_DIR="${CMAKE_BINARY_DIR}/bin" ZOR_LIB_DIR="${CMAKE_BINARY_DIR}/lib")
  # One label each: a list here would be split into separate properties.
  set(label unit)
  if(T_THREADS)
    set(label threads)
  endif()
  # Every test process runs in a private folder (registry, runtime, working directory).
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/run_isolated.sh)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${label} TIMEOUT 120)
endfunction()
