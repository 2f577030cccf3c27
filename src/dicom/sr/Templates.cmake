# The dose report templates: each reads and writes its part of a report's content tree.
add_library(veltrascope_sr_templates
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRTemplateItems.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid1004.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid1002.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10004.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid1021.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_CalibrationMc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10002.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10003b.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10003a.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10003c.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10003.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10001.cpp
)
target_link_libraries(veltrascope_sr_templates PUBLIC veltrascope_sr_content)
