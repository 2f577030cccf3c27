# Tests of the structured report document, with built reports and the shared real dose report files.
veltrascope_add_test(dicom_sr_report_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportRealFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DoseReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoseReportListingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoseReportWritingTest.cpp
  LIBRARIES veltrascope_sr_report)
target_compile_definitions(dicom_sr_report_tests
  PRIVATE VELTRASCOPE_DOSE_LISTING="${CMAKE_CURRENT_LIST_DIR}/listings/dose-reports.txt")
