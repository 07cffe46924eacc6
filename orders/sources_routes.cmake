# Routes, the route collection and the symbol helpers.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientRoutes.cpp)
