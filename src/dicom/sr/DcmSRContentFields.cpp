// Texts and date-times of the attributes of one content item's data set.
#include "dicom/sr/DcmSRContentFields.h"

#include "dicom/objects/DcmObjMacroFields.h"

namespace Dicom::DicomSR {

CString GetAttributeText(const CDcmObj_Item& item)
{
    return Dicom::DicomObjects::GetElementString(item);
}

// Trims both ends; for example, "  CT  " becomes "CT".
CString GetTrimmedAttributeText(const CDcmObj_Item& item)
{
    CString text = GetAttributeText(item);
    text.TrimRight();
    text.TrimLeft();
    return text;
}

void AppendTextAttribute(CDcmObj_ItemList& dataset, WORD group, WORD element, DCMOBJ_VR vr, const CString& text)
{
    Dicom::DicomObjects::AppendElementString(dataset, group, element, vr, text);
}

bool IsPresentDateTime(const COleDateTime& value)
{
    // Both tests are needed: NullDateTime has status null, and a valid date of 0.0 is also treated
    // as absent.
    return value.GetStatus() == COleDateTime::valid && value.GetOleDate() != 0.0;
}

}  // namespace Dicom::DicomSR
