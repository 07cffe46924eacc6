# Interface declarations of the suite's type libraries and of the outside
# components they call: interface ids, dispatch ids, records, enumerations.
add_library(zor_idl INTERFACE)
target_include_directories(zor_idl INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(zor_idl INTERFACE zorole zorui)

# Every vtable member of each dual interface has a dispatch row.
zor_add_test(idl_dispatch_rows_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/dispatch_rows_test.cpp LIBS zor_idl)
