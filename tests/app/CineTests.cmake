# Tests of the platform's thread messages, timers and locks, the cine loop timer and the image window's layout.
veltrascope_add_test(platform_thread_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/ThreadTimerSetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/ThreadMessageQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/SyncObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/WinThreadTest.cpp
  LIBRARIES veltrascope_platform)

veltrascope_add_test(app_cine_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/utility/CLockedResourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/utility/CThreadUiWrapperTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view/CCineLoopTimerThreadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view/CCineLoopTimerTest.cpp
  LIBRARIES veltrascope_app_cine)
target_include_directories(app_cine_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR})

veltrascope_add_test(app_frame_layout_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/view/CFrameViewLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/view/CWheelZoomTest.cpp
  LIBRARIES veltrascope_app_cine)
