# Tests of the structured report document, with built reports and the shared real dose report files.
veltrascope_add_test(dicom_sr_report_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ReportRealFilesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DoseReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoseReportListingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoseReportWritingTest.cpp
  LIBRARIES veltrascope_sr_report veltrascope_shared_test_files)
target_compile_definitions(dicom_sr_report_tests
  PRIVATE VELTRASCOPE_DOSE_LISTING="${CMAKE_CURRENT_LIST_DIR}/listings/dose-reports.txt")

# The dose report read from any bytes, written and read again; replayed over the shared dose reports
# and small reports of our own writer (tools/make_dose_report_seeds).
veltrascope_add_fuzz_target(dicom_sr_dose_report_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/DoseReportFuzz.cpp
  LIBRARIES veltrascope_sr_report
  CORPUS ${VELTRASCOPE_TESTDATA}/dose-reports ${CMAKE_CURRENT_LIST_DIR}/fuzz/corpus)
