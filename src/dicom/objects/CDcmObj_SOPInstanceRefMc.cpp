// CDcmObj_SOPInstanceRefMc: reading, writing and dumping one SOP instance reference.
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"

#include "dicom/objects/DcmObjMacroFields.h"

namespace Dicom::DicomObjects {

CDcmObj_SOPInstanceRefMc::~CDcmObj_SOPInstanceRefMc() = default;

void CDcmObj_SOPInstanceRefMc::Reset()
{
    referencedSOPClassUID.Empty();
    referencedSOPInstanceUID.Empty();
}

// Class UID (0008,1150) precedes instance UID (0008,1155), so the second search resumes after the
// first hit. An attribute that is absent leaves its member unchanged.
HRESULT CDcmObj_SOPInstanceRefMc::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    POSITION position = nullptr;
    ReadElementString(*list, 0x0008, 0x1150, position, referencedSOPClassUID);
    ReadElementString(*list, 0x0008, 0x1155, position, referencedSOPInstanceUID);
    referencedSOPClassUID.Trim();
    referencedSOPInstanceUID.Trim();
    return S_OK;
}

HRESULT CDcmObj_SOPInstanceRefMc::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend, the list holds just these two elements afterwards.
    if (!bAppend)
        list->RemoveAll();
    // Both elements are appended in tag order, also when empty, so the reference always has both
    // attributes.
    AppendElementString(*list, 0x0008, 0x1150, DCMOBJ_VR_UI, referencedSOPClassUID);
    AppendElementString(*list, 0x0008, 0x1155, DCMOBJ_VR_UI, referencedSOPInstanceUID);
    return S_OK;
}

HRESULT CDcmObj_SOPInstanceRefMc::GetText(CString& text) const
{
    text.Format("SOP.Cl.UID: %s SOP.In.UID: %s", referencedSOPClassUID, referencedSOPInstanceUID);
    return S_OK;
}

}  // namespace Dicom::DicomObjects
