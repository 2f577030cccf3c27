// Looking a coded concept up in a coded-concept table by its code value.
#pragma once

#include "dicom/sr/content/DcmSRCodedConceptTables.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

// Sets index to -1, then to the first row before the end row whose code value equals codeValue
// byte for byte. E_INVALIDARG for a null or empty code value or a null table; E_FAIL when no
// row holds the code value.
HRESULT FindCodedConcept(const char* codeValue, int& index, const DCMR_CODEDEF* table);

}  // namespace Dicom::DicomSR
