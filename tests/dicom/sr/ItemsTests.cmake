# Tests of the dose report's sequence items and macros.
veltrascope_add_test(dicom_sr_items_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ReferencedRequestSqItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_IdentifiedPersonDeviceMcTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DcmSRItemDateTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DocumentSqItemsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_HrchReferenceMcTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_SqItemListTest.cpp
  LIBRARIES veltrascope_sr_items)
