// CDcmSR_HrchSOPInstanceRefMc: reading, writing and dumping one hierarchical study reference.
#include "dicom/sr/items/CDcmSR_HrchSOPInstanceRefMc.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/items/DcmSRTaggedLists.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

CDcmSR_HrchSOPInstanceRefMc::CDcmSR_HrchSOPInstanceRefMc()
{
    Reset();
}

CDcmSR_HrchSOPInstanceRefMc::~CDcmSR_HrchSOPInstanceRefMc() = default;

void CDcmSR_HrchSOPInstanceRefMc::Reset()
{
    ResetTaggedList(referencedSeries, 0x0008, 0x1115);
    studyInstanceUID.Empty();
}

HRESULT CDcmSR_HrchSOPInstanceRefMc::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // One search position is shared by both reads: the series (0008,1115) before the study UID
    // (0020,000D), in ascending tag order.
    POSITION position = nullptr;
    ReadTaggedList(*list, 0x0008, 0x1115, position, referencedSeries);
    ReadElementString(*list, 0x0020, 0x000D, position, studyInstanceUID);
    // Only the UID is trimmed here; ReadTaggedList fills the series items.
    studyInstanceUID.Trim();
    return S_OK;
}

HRESULT CDcmSR_HrchSOPInstanceRefMc::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend the list is emptied first; otherwise the elements are added after its
    // existing ones.
    if (!bAppend)
        list->RemoveAll();
    // The series sequence is written first, even when empty, and the study UID after it, also when
    // empty, in the same order as the reads.
    referencedSeries.WriteSequence(list->AddNew());
    AppendElementString(*list, 0x0020, 0x000D, DCMOBJ_VR_UI, studyInstanceUID);
    return S_OK;
}

HRESULT CDcmSR_HrchSOPInstanceRefMc::GetText(CString& text) const
{
    CString series;
    referencedSeries.GetText(series);
    // Format replaces any earlier text in text, and AppendFormat then adds the UID line.
    text.Format("Ref Serie %s\n", series);
    text.AppendFormat("Study Inst. UID: %s\n", studyInstanceUID);
    return S_OK;
}

}  // namespace Dicom::DicomSR
