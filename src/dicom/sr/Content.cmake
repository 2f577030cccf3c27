# The content layer of the dose report model: coded-concept tables and content items.
add_library(veltrascope_sr_content
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRCodedConceptTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRCodedConcepts.cpp
)
target_link_libraries(veltrascope_sr_content PUBLIC veltrascope_dicom)
