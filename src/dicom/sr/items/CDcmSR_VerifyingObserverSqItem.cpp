// CDcmSR_VerifyingObserverSqItem: reading, writing and dumping one verifying observer.
#include "dicom/sr/items/CDcmSR_VerifyingObserverSqItem.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/items/DcmSRItemDateTime.h"
#include "dicom/sr/items/DcmSRTaggedLists.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

CDcmSR_VerifyingObserverSqItem::CDcmSR_VerifyingObserverSqItem()
{
    Reset();
}

CDcmSR_VerifyingObserverSqItem::~CDcmSR_VerifyingObserverSqItem() = default;

void CDcmSR_VerifyingObserverSqItem::Reset()
{
    // A zero date with null status counts as absent for IsItemDateTimeAbsent, so a reset item
    // writes an empty (0040,A030) and prints the date label with no value.
    verifyingOrganization.Empty();
    verifyingObserverName.Empty();
    verificationDateTime = COleDateTime();
    verificationDateTime.SetStatus(COleDateTime::null);
    ResetTaggedList(verifyingObserverIdentificationCodes, 0x0040, 0xA088);
}

HRESULT CDcmSR_VerifyingObserverSqItem::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // The four lookups share this position and run in tag order A027, A030, A075, A088; a new one
    // belongs at its tag's place.
    POSITION position = nullptr;
    ReadElementString(*list, 0x0040, 0xA027, position, verifyingOrganization);
    // ReadItemDateTime clears the member first, so a missing or unparsable date leaves
    // verificationDateTime absent rather than keeping an earlier value.
    ReadItemDateTime(*list, 0x0040, 0xA030, position, verificationDateTime);
    ReadElementString(*list, 0x0040, 0xA075, position, verifyingObserverName);
    ReadTaggedList(*list, 0x0040, 0xA088, position, verifyingObserverIdentificationCodes);
    // Only the two strings are trimmed; the date is parsed and the list holds items.
    verifyingOrganization.Trim();
    verifyingObserverName.Trim();
    return S_OK;
}

HRESULT CDcmSR_VerifyingObserverSqItem::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // Nothing is conditional here: an empty organization or name still produces an empty element,
    // and the code sequence is always added.
    AppendElementString(*list, 0x0040, 0xA027, DCMOBJ_VR_LO, verifyingOrganization);
    AppendItemDateTime(*list, 0x0040, 0xA030, verificationDateTime);
    AppendElementString(*list, 0x0040, 0xA075, DCMOBJ_VR_PN, verifyingObserverName);
    verifyingObserverIdentificationCodes.WriteSequence(list->AddNew());
    return S_OK;
}

HRESULT CDcmSR_VerifyingObserverSqItem::GetText(CString& text) const
{
    CString codes;
    verifyingObserverIdentificationCodes.GetText(codes);
    // The identification codes' text follows the name on the first line, and Format discards
    // whatever text held before.
    text.Format("Name: %s %s\n", verifyingObserverName, codes);
    text += FormatItemDateLine("Verification date time", verificationDateTime);
    text.AppendFormat("Verifying Organization: %s", verifyingOrganization);
    return S_OK;
}

}  // namespace Dicom::DicomSR
