# The cine loop timer, its thread wrapper and guarded value, and the image window's layout arithmetic (plain C++).
add_library(veltrascope_app_cine
  ${CMAKE_CURRENT_LIST_DIR}/utility/CThreadUiWrapper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/CCineLoopTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/CCineLoopTimerThread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/CFrameViewLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view/CWheelZoom.cpp
)
target_include_directories(veltrascope_app_cine PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(veltrascope_app_cine PUBLIC veltrascope_platform)
