// CDcmSR_HrchSeriesRefMc: reading, writing and dumping one hierarchical series reference.
#include "dicom/sr/items/CDcmSR_HrchSeriesRefMc.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/items/DcmSRTaggedLists.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

namespace {

// An empty string appends nothing, so each optional attribute is left out instead of being written
// with no value.
void AppendWhenSet(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const CString& text)
{
    if (!text.IsEmpty())
        AppendElementString(list, group, element, vr, text);
}

}  // namespace

CDcmSR_HrchSeriesRefMc::CDcmSR_HrchSeriesRefMc()
{
    // Reset gives the SOP instance list its (0008,1199) tag before any read or write.
    Reset();
}

CDcmSR_HrchSeriesRefMc::~CDcmSR_HrchSeriesRefMc() = default;

void CDcmSR_HrchSeriesRefMc::Reset()
{
    ResetTaggedList(referencedSOPInstances, 0x0008, 0x1199);
    retrieveAETitle.Empty();
    seriesInstanceUID.Empty();
    retrieveLocationUID.Empty();
    storageMediaFileSetID.Empty();
    storageMediaFileSetUID.Empty();
}

HRESULT CDcmSR_HrchSeriesRefMc::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // The six reads share one search position and run in ascending tag order, from (0008,0054)
    // through (0088,0140).
    POSITION position = nullptr;
    ReadElementString(*list, 0x0008, 0x0054, position, retrieveAETitle);
    ReadTaggedList(*list, 0x0008, 0x1199, position, referencedSOPInstances);
    ReadElementString(*list, 0x0020, 0x000E, position, seriesInstanceUID);
    ReadElementString(*list, 0x0040, 0xE011, position, retrieveLocationUID);
    ReadElementString(*list, 0x0088, 0x0130, position, storageMediaFileSetID);
    ReadElementString(*list, 0x0088, 0x0140, position, storageMediaFileSetUID);
    // Every string is trimmed of white space at both ends, and only after all six reads are done.
    retrieveAETitle.Trim();
    seriesInstanceUID.Trim();
    retrieveLocationUID.Trim();
    storageMediaFileSetID.Trim();
    storageMediaFileSetUID.Trim();
    return S_OK;
}

HRESULT CDcmSR_HrchSeriesRefMc::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend the list is emptied first; with it the new elements follow the existing
    // ones.
    if (!bAppend)
        list->RemoveAll();
    // The retrieve AE title is written only when set. The SOP instance sequence and the series UID
    // follow in every case, keeping ascending tag order.
    AppendWhenSet(*list, 0x0008, 0x0054, DCMOBJ_VR_AE, retrieveAETitle);
    referencedSOPInstances.WriteSequence(list->AddNew());
    AppendElementString(*list, 0x0020, 0x000E, DCMOBJ_VR_UI, seriesInstanceUID);
    // The last three strings are written only when not empty, still in ascending tag order after
    // the series UID.
    AppendWhenSet(*list, 0x0040, 0xE011, DCMOBJ_VR_UI, retrieveLocationUID);
    AppendWhenSet(*list, 0x0088, 0x0130, DCMOBJ_VR_SH, storageMediaFileSetID);
    AppendWhenSet(*list, 0x0088, 0x0140, DCMOBJ_VR_UI, storageMediaFileSetUID);
    return S_OK;
}

HRESULT CDcmSR_HrchSeriesRefMc::GetText(CString& text) const
{
    CString instances;
    referencedSOPInstances.GetText(instances);
    // Format starts the text afresh. The dump order differs from the tag order: the series UID
    // comes before the retrieve AE title.
    text.Format("Ref SOP Inst. %s\n", instances);
    text.AppendFormat("Series Inst. UID: %s\nRetrieve AE Title: %s\nRetrieve Loc. UID: %s\n", seriesInstanceUID,
                      retrieveAETitle, retrieveLocationUID);
    text.AppendFormat("Stg Media File Set ID: %s\nStg Media File Set UID: %s\n", storageMediaFileSetID,
                      storageMediaFileSetUID);
    return S_OK;
}

}  // namespace Dicom::DicomSR
