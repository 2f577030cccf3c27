# The content layer of the dose report model: coded-concept tables and content items.
add_library(veltrascope_sr_content
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRCodedConceptTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRCodedConcepts.cpp
)
target_link_libraries(veltrascope_sr_content PUBLIC veltrascope_dicom)
target_sources(veltrascope_sr_content PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRContentTerms.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRContentFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRAttributeLookup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_MeasuredValueMc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_NumericMeasurement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ContainerMc.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DocumentContentMc.cpp
)
target_sources(veltrascope_sr_content PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_DocumentRelationshipMacro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSRContentItem.cpp
)
