# Formatting, encryption and hashing, layout chooser. Each concern is an object
# library so its tests can reach internals that the library keeps hidden.
add_library(zddll_format OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/format_statics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/number_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/money_format.cpp)
target_include_directories(zddll_format PUBLIC ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_LIST_DIR}/include)
target_link_libraries(zddll_format PUBLIC zorwin)
list(APPEND ZDDLL_SOURCES $<TARGET_OBJECTS:zddll_format>)

# The cipher's own arithmetic and text forms (no settings, no logging).
add_library(zddll_crypt OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/crypt_fft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crypt_reciprocal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crypt_smpa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/md5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rsa.cpp)
target_include_directories(zddll_crypt PUBLIC ${CMAKE_CURRENT_LIST_DIR})
list(APPEND ZDDLL_SOURCES $<TARGET_OBJECTS:zddll_crypt>)

list(APPEND ZDDLL_SOURCES ${CMAKE_CURRENT_LIST_DIR}/hash_string.cpp)
list(APPEND ZDDLL_LIBS cryptopp)

list(APPEND ZDDLL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/find_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/best_layout.cpp)

list(APPEND ZDDLL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/rsa_key.cpp
  ${CMAKE_CURRENT_LIST_DIR}/crypt_exports.cpp)
