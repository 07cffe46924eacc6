# Routes, the route collection and the symbol helpers.
list(APPEND ZORORDERS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CZorOrderClientRoutes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorRoute.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorRoutes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SymbolHelpers.cpp)
