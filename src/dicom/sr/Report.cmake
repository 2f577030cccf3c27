# The structured report documents: the report with its modules, content tree and private block, as data set
# and file, and the X-ray radiation dose report built on its root template.
add_library(veltrascope_sr_report
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_Report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DoseReport.cpp
)
target_link_libraries(veltrascope_sr_report PUBLIC veltrascope_sr_modules veltrascope_sr_content veltrascope_sr_templates)
