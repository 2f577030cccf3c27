// Looking a coded concept up in a coded-concept table by its code value.
#include "dicom/sr/content/DcmSRCodedConcepts.h"

#include <cstring>

namespace Dicom::DicomSR {

HRESULT FindCodedConcept(const char* codeValue, int& index, const DCMR_CODEDEF* table)
{
    index = -1;
    if (!codeValue || !*codeValue || !table)
        return E_INVALIDARG;
    for (int row = 0; table[row].codeValue; ++row) {
        if (std::strcmp(table[row].codeValue, codeValue) == 0) {
            index = row;
            return S_OK;
        }
    }
    return E_FAIL;
}

}  // namespace Dicom::DicomSR
