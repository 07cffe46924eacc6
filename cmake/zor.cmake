# zor_add_test(NAME SOURCES ... [LIBS ...] [THREADS])
# One GoogleTest program; each test case runs as its own CTest test so that
# process-wide singletons never leak between cases, and in folders of its
# own also when the program runs all its cases (zor_test_case_folders).
# THREADS marks the program for the ThreadSanitizer run as well (label
# "threads"; the others "unit").
function(zor_add_test name)
  cmake_parse_arguments(T "THREADS" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} zor_test_support zor_test_case_folders GTest::gtest GTest::gtest_main
                                        Threads::Threads)
  target_compile_definitions(${name} PRIVATE ZOR_BIN_DIR="${CMAKE_BINARY_DIR}/bin" ZOR_LIB_DIR="${CMAKE_BINARY_DIR}/lib")
  if(ZOR_TSAN)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/tsan_suppressions.cpp)
  endif()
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

# zor_module_exports(TARGET ENTRY ...)
# The module's dynamic symbol table holds these entry points and nothing
# else: a version script makes every other symbol local, the template
# instances, typeinfo and unique objects of the standard library included.
# A unique object in the table would make the loader keep the module mapped
# for good, so it could never unload.
function(zor_module_exports target)
  list(JOIN ARGN ";\n    " entries)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports)
  file(CONFIGURE OUTPUT ${script} CONTENT "{\n  global:\n    ${entries};\n  local: *;\n};\n" @ONLY)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# zor_com_module(TARGET): an in-process COM server exports the four entry
# points that activation, unloading and registration look up.
function(zor_com_module target)
  zor_module_exports(${target} DllGetClassObject DllCanUnloadNow DllRegisterServer DllUnregisterServer)
endfunction()

# zor_platform_exports(TARGET)
# A platform library exports its API, which its headers mark with
# ZOR_PLATFORM_API; the standard library's headers give their template
# instances, typeinfo and unique objects default visibility as well, and the
# version script makes those local. A platform library stays loaded once
# loaded (nodelete), even when it came in with a module that unloads: its
# threads may still be running when the module goes.
function(zor_platform_exports target)
  set(script ${PROJECT_SOURCE_DIR}/cmake/platform_exports.map)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${script}" "LINKER:-z,nodelete")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# zor_add_subdirectories(folder ...)
# Adds the named folders of this one, in order, and stops the configure if a
# folder of this one that has a CMakeLists.txt is not named: a renamed or new
# folder can neither drop out nor go unbuilt without notice.
function(zor_add_subdirectories)
  foreach(d ${ARGN})
    add_subdirectory(${d})
  endforeach()
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(e ${entries})
    get_filename_component(d ${e} DIRECTORY)
    if(NOT d IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${d} has a CMakeLists.txt but is not in the list of folders")
    endif()
  endforeach()
endfunction()
