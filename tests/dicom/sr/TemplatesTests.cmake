# Tests of the dose report templates.
veltrascope_add_test(dicom_sr_templates_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DcmSRTemplateItemsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid1002Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10004Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10002Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10003bTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10003Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_tid10001Test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoseReportTemplatesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoseReportReadingRulesTest.cpp
  LIBRARIES veltrascope_sr_templates veltrascope_shared_test_files)
