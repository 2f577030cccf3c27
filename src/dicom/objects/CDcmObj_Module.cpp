// CDcmObj_Module: the module's data set is emptied with it.
#include "dicom/objects/CDcmObj_Module.h"

namespace Dicom::DicomObjects {

CDcmObj_Module::~CDcmObj_Module() = default;

}  // namespace Dicom::DicomObjects
