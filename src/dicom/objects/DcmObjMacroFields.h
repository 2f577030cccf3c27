// Reading and writing the string attributes of macros in the element list of one sequence item.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/CString.h"

namespace Dicom::DicomObjects {

// The value up to its first NUL byte and never past its length; empty for an element without a value.
// A value cut at a NUL loses the spaces that the stream reader trims from a value of its VR.
CString GetElementString(const CDcmObj_Item& item);

// Looks the tag up from position (the shared search position of a macro reader) and, when it is
// present, stores its string in target. A missing attribute leaves target as it was.
const CDcmObj_Item* ReadElementString(const CDcmObj_ItemList& list, WORD group, WORD element, POSITION& position,
                                      CString& target);

// Appends an element holding the text's bytes without a terminating NUL.
void AppendElementString(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const CString& text);

}  // namespace Dicom::DicomObjects
