# The IOD modules of the dose report: SOP Common, Patient, General Study, General Equipment, SR Document Series
# and SR Document General.
add_library(veltrascope_sr_modules
  ${CMAKE_CURRENT_LIST_DIR}/DcmSRModuleFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_ModuleReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSOPCommon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modPatient.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modGeneralStudy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modEquipment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSRDocumentSeries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CDcmSR_modSRDocumentGeneral.cpp
)
target_link_libraries(veltrascope_sr_modules PUBLIC veltrascope_dicom veltrascope_sr_items)
