// How the text values of a data set are encoded, for the Specific Character Set a written report states.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"

namespace Dicom::DicomSR {

enum class DcmSRTextEncoding {
    Ascii,  // no byte above 0x7F and no escape sequence
    Utf8,   // some byte above 0x7F, and every text is valid UTF-8 without escape sequences
    Other,  // some text is not valid UTF-8, or holds an escape sequence of ISO 2022 code extensions
};

// The encoding of the LO, LT, PN, SH, ST and UT values of the list and of its sequences' items.
DcmSRTextEncoding ClassifyTextEncoding(const DicomObjects::CDcmObj_ItemList& list);

}  // namespace Dicom::DicomSR
