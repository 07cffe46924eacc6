# The administrative dialogs and the short account entry, on the window layer.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowQuoteSink.cpp)
