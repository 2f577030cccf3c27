# Tests of the content layer of the dose report model.
veltrascope_add_test(dicom_sr_content_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DcmSRCodedConceptsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DocumentContentMcTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DocumentRelationshipMacroTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSRContentItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DoseReportContentTreeTest.cpp
  LIBRARIES veltrascope_sr_content veltrascope_shared_test_files)
