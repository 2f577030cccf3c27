// CDcmSR_CustodialOrganizationSqItem: reading, writing and dumping one custodial organization.
#include "dicom/sr/items/CDcmSR_CustodialOrganizationSqItem.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/items/DcmSRTaggedLists.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

CDcmSR_CustodialOrganizationSqItem::CDcmSR_CustodialOrganizationSqItem()
{
    // The constructor goes through Reset, so the code list carries its (0008,0082) tag from the
    // start.
    Reset();
}

CDcmSR_CustodialOrganizationSqItem::~CDcmSR_CustodialOrganizationSqItem() = default;

void CDcmSR_CustodialOrganizationSqItem::Reset()
{
    institutionName.Empty();
    ResetTaggedList(institutionCodes, 0x0008, 0x0082);
}

HRESULT CDcmSR_CustodialOrganizationSqItem::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // The two reads share one search position and run in ascending tag order, (0008,0080) before
    // (0008,0082).
    POSITION position = nullptr;
    ReadElementString(*list, 0x0008, 0x0080, position, institutionName);
    ReadTaggedList(*list, 0x0008, 0x0082, position, institutionCodes);
    // Trimmed only after both reads, removing white space at both ends of the stored name.
    institutionName.Trim();
    return S_OK;
}

HRESULT CDcmSR_CustodialOrganizationSqItem::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend the list is emptied first; with it the elements follow whatever the list
    // already holds.
    if (!bAppend)
        list->RemoveAll();
    AppendElementString(*list, 0x0008, 0x0080, DCMOBJ_VR_LO, institutionName);
    // The code sequence goes into a new element at the end of the list, even when the code list is
    // empty.
    institutionCodes.WriteSequence(list->AddNew());
    return S_OK;
}

HRESULT CDcmSR_CustodialOrganizationSqItem::GetText(CString& text) const
{
    CString codes;
    institutionCodes.GetText(codes);
    // The codes' text follows the name on the same line, after one space.
    text.Format("Inst. Name: %s %s\n", institutionName, codes);
    return S_OK;
}

}  // namespace Dicom::DicomSR
