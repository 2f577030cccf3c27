// CDcmSR_ReferencedInstanceSqItem: reading, writing and dumping one referenced instance.
#include "dicom/sr/items/CDcmSR_ReferencedInstanceSqItem.h"

#include "dicom/sr/items/DcmSRTaggedLists.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

CDcmSR_ReferencedInstanceSqItem::CDcmSR_ReferencedInstanceSqItem()
{
    Reset();
}

CDcmSR_ReferencedInstanceSqItem::~CDcmSR_ReferencedInstanceSqItem() = default;

void CDcmSR_ReferencedInstanceSqItem::Reset()
{
    sopInstanceReference.Reset();
    ResetTaggedList(purposeOfReferenceCodes, 0x0040, 0xA170);
}

HRESULT CDcmSR_ReferencedInstanceSqItem::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // The reference's own HRESULT is not checked; list is already known to be non-null here.
    sopInstanceReference.ReadDataset(list);
    // A fresh position makes the purpose-code search independent of the reference's read.
    POSITION position = nullptr;
    ReadTaggedList(*list, 0x0040, 0xA170, position, purposeOfReferenceCodes);
    return S_OK;
}

HRESULT CDcmSR_ReferencedInstanceSqItem::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // TRUE makes the reference's UIDs append instead of emptying the list again, which would lose
    // what bAppend kept.
    sopInstanceReference.WriteDataset(list, TRUE);
    purposeOfReferenceCodes.WriteSequence(list->AddNew());
    return S_OK;
}

HRESULT CDcmSR_ReferencedInstanceSqItem::GetText(CString& text) const
{
    CString reference, codes;
    sopInstanceReference.GetText(reference);
    purposeOfReferenceCodes.GetText(codes);
    // Format replaces the earlier content of text: the reference's text comes first, and the
    // purpose codes follow on the next line.
    text.Format("%s\nPourpose of Ref %s", reference, codes);
    return S_OK;
}

}  // namespace Dicom::DicomSR
