// Reading and writing the string attributes of macros in the element list of one sequence item.
#include "dicom/objects/DcmObjMacroFields.h"

#include "dicom/objects/DcmObjVR.h"

#include <cstring>

namespace Dicom::DicomObjects {

CString GetElementString(const CDcmObj_Item& item)
{
    const BYTE* value = item.GetValue();
    const UINT length = item.GetLength();
    if (!value || length == 0 || length == CDcmObj_Item::kUndefinedLength)
        return {};
    const char* text = reinterpret_cast<const char*>(value);
    const size_t textLength = strnlen(text, length);
    CString result(text, static_cast<int>(textLength));
    // The stream reader trimmed the value as a whole, past the NUL; the text that ends at the NUL is
    // trimmed in the same way, so that it reads back the same once written without the NUL.
    if (textLength < length) {
        if (IsTrimmedOfTrailingSpaces(item.GetVR()))
            result.TrimRight(' ');
        if (IsTrimmedOfLeadingSpaces(item.GetVR()))
            result.TrimLeft(' ');
    }
    return result;
}

const CDcmObj_Item* ReadElementString(const CDcmObj_ItemList& list, WORD group, WORD element, POSITION& position,
                                      CString& target)
{
    const CDcmObj_Item* item = list.Find(group, element, position);
    if (item)
        target = GetElementString(*item);
    return item;
}

void AppendElementString(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const CString& text)
{
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(text.GetLength()), text.GetString());
}

}  // namespace Dicom::DicomObjects
