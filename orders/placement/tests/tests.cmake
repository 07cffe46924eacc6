# Tests of order placement: the records, the checks, the confirmations,
# submission, cancel and replace.
include(${CMAKE_CURRENT_LIST_DIR}/records.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/confirm.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/submit.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/cancel.cmake)
