// DCMR_CODEDEF: one row of a coded-concept table; tables end with an all-empty row.
#pragma once

namespace Dicom::DicomObjects {

struct DCMR_CODEDEF {
    const char* codeValue;
    const char* codeMeaning;
    const char* codingSchemeDesignator;
    const char* codingSchemeVersion;
};

}  // namespace Dicom::DicomObjects
