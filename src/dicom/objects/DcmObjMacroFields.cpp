// Reading and writing the string attributes of macros in the element list of one sequence item.
#include "dicom/objects/DcmObjMacroFields.h"

#include <cstring>

namespace Dicom::DicomObjects {

CString GetElementString(const CDcmObj_Item& item)
{
    const BYTE* value = item.GetValue();
    const UINT length = item.GetLength();
    if (!value || length == 0 || length == CDcmObj_Item::kUndefinedLength)
        return {};
    const char* text = reinterpret_cast<const char*>(value);
    return CString(text, static_cast<int>(strnlen(text, length)));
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
