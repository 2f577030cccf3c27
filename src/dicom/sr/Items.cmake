# The dose report's sequence items and macros: referenced requests, observers, participants,
# verifying observers, custodial organizations, referenced instances, hierarchical references,
# and the owning list that the sequence items live in (CDcmSR_SqItemList.h, header only).
add_library(veltrascope_sr_items
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRItemDateTime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ReferencedRequestSqItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_IdentifiedPersonDeviceMc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_CustodialOrganizationSqItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ParticipantSqItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_VerifyingObserverSqItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ReferencedInstanceSqItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_HrchSeriesRefMc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_HrchSOPInstanceRefMc.cpp
)
target_link_libraries(veltrascope_sr_items PUBLIC veltrascope_dicom)
