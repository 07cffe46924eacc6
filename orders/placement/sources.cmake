# Order placement: the order records, the checks, the confirmations,
# submission, cancel and replace.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/COrderParamsSafeArray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientChecks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientConfirm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientSubmit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderSubmission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderSubmissionTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientCancel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CancelThrottle.cpp)
