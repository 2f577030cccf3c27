# The structured report document: its modules, content tree and private block, as data set and file.
add_library(veltrascope_sr_report
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_Report.cpp
)
target_link_libraries(veltrascope_sr_report PUBLIC veltrascope_sr_modules veltrascope_sr_content)
