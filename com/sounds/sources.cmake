# The order-event sounds: the eight event sounds and the object that loads,
# saves and plays them.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZorSounds.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zorcom_core PUBLIC zorwinmm)
