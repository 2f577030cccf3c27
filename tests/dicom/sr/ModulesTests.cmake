# Tests of the dose report's IOD modules.
veltrascope_add_test(dicom_sr_modules_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DcmSRModuleFieldsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSOPCommonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modPatientTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modGeneralStudyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modEquipmentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSRDocumentSeriesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSRDocumentGeneralTest.cpp
  LIBRARIES veltrascope_sr_modules veltrascope_shared_test_files)

veltrascope_add_test(dicom_sr_modules_real_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModulesRealFilesTest.cpp
  LIBRARIES veltrascope_sr_modules veltrascope_shared_test_files)
