# The order-entry preference page with its routing frame and slider.
target_sources(zorcom_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PaintHelpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CZORXSlider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CRoutingFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrderClientRoutes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPrefsPageOE.cpp)
target_include_directories(zorcom_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
