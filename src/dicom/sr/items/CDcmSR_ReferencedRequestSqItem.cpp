// CDcmSR_ReferencedRequestSqItem: reading, writing and dumping one referenced request.
#include "dicom/sr/items/CDcmSR_ReferencedRequestSqItem.h"

#include "dicom/objects/DcmObjMacroFields.h"
#include "dicom/sr/items/DcmSRTaggedLists.h"

namespace Dicom::DicomSR {

using namespace Dicom::DicomObjects;

CDcmSR_ReferencedRequestSqItem::CDcmSR_ReferencedRequestSqItem()
{
    Reset();
}

CDcmSR_ReferencedRequestSqItem::~CDcmSR_ReferencedRequestSqItem() = default;

void CDcmSR_ReferencedRequestSqItem::Reset()
{
    // Each list below is re-tagged with the same tag that ReadDataset uses for it, so reads and
    // writes stay in step.
    accessionNumber.Empty();
    studyInstanceUID.Empty();
    requestedProcedureDescription.Empty();
    requestedProcedureID.Empty();
    reasonForRequestedProcedure.Empty();
    placerOrderNumber.Empty();
    fillerOrderNumber.Empty();
    ResetTaggedList(issuerOfAccessionNumber, 0x0008, 0x0051);
    ResetTaggedList(referencedStudies, 0x0008, 0x1110);
    ResetTaggedList(requestedProcedureCodes, 0x0032, 0x1064);
    ResetTaggedList(orderPlacerIdentifier, 0x0040, 0x0026);
    ResetTaggedList(orderFillerIdentifier, 0x0040, 0x0027);
    ResetTaggedList(reasonCodes, 0x0040, 0x100A);
}

HRESULT CDcmSR_ReferencedRequestSqItem::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // All thirteen lookups get this position by reference, so a new lookup belongs at its tag's
    // place in this sequence.
    POSITION position = nullptr;
    ReadElementString(*list, 0x0008, 0x0050, position, accessionNumber);
    ReadTaggedList(*list, 0x0008, 0x0051, position, issuerOfAccessionNumber);
    ReadTaggedList(*list, 0x0008, 0x1110, position, referencedStudies);
    ReadElementString(*list, 0x0020, 0x000D, position, studyInstanceUID);
    ReadElementString(*list, 0x0032, 0x1060, position, requestedProcedureDescription);
    ReadTaggedList(*list, 0x0032, 0x1064, position, requestedProcedureCodes);
    ReadTaggedList(*list, 0x0040, 0x0026, position, orderPlacerIdentifier);
    ReadTaggedList(*list, 0x0040, 0x0027, position, orderFillerIdentifier);
    ReadElementString(*list, 0x0040, 0x1001, position, requestedProcedureID);
    ReadElementString(*list, 0x0040, 0x1002, position, reasonForRequestedProcedure);
    ReadTaggedList(*list, 0x0040, 0x100A, position, reasonCodes);
    ReadElementString(*list, 0x0040, 0x2016, position, placerOrderNumber);
    ReadElementString(*list, 0x0040, 0x2017, position, fillerOrderNumber);
    // Only the strings are trimmed; the lists are left as they were read.
    accessionNumber.Trim();
    studyInstanceUID.Trim();
    requestedProcedureDescription.Trim();
    requestedProcedureID.Trim();
    reasonForRequestedProcedure.Trim();
    placerOrderNumber.Trim();
    fillerOrderNumber.Trim();
    return S_OK;
}

HRESULT CDcmSR_ReferencedRequestSqItem::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    if (!bAppend)
        list->RemoveAll();
    // The accession number, study UID, description, procedure ID and both order numbers are
    // written even when empty; an empty accessionNumber still yields an empty (0008,0050).
    AppendElementString(*list, 0x0008, 0x0050, DCMOBJ_VR_SH, accessionNumber);
    // The identifier sequences and the reason codes are skipped when empty, whereas
    // referencedStudies and requestedProcedureCodes are written whether empty or not.
    if (!issuerOfAccessionNumber.IsEmpty())
        issuerOfAccessionNumber.WriteSequence(list->AddNew());
    referencedStudies.WriteSequence(list->AddNew());
    AppendElementString(*list, 0x0020, 0x000D, DCMOBJ_VR_UI, studyInstanceUID);
    AppendElementString(*list, 0x0032, 0x1060, DCMOBJ_VR_LO, requestedProcedureDescription);
    requestedProcedureCodes.WriteSequence(list->AddNew());
    if (!orderPlacerIdentifier.IsEmpty())
        orderPlacerIdentifier.WriteSequence(list->AddNew());
    if (!orderFillerIdentifier.IsEmpty())
        orderFillerIdentifier.WriteSequence(list->AddNew());
    AppendElementString(*list, 0x0040, 0x1001, DCMOBJ_VR_SH, requestedProcedureID);
    // The reason text is the only string left out when empty; an empty one omits (0040,1002)
    // entirely.
    if (!reasonForRequestedProcedure.IsEmpty())
        AppendElementString(*list, 0x0040, 0x1002, DCMOBJ_VR_LO, reasonForRequestedProcedure);
    if (!reasonCodes.IsEmpty())
        reasonCodes.WriteSequence(list->AddNew());
    AppendElementString(*list, 0x0040, 0x2016, DCMOBJ_VR_LO, placerOrderNumber);
    AppendElementString(*list, 0x0040, 0x2017, DCMOBJ_VR_LO, fillerOrderNumber);
    return S_OK;
}

HRESULT CDcmSR_ReferencedRequestSqItem::GetText(CString& text) const
{
    // Each list's text is built first so that the Format calls can place it beside the string it
    // belongs to.
    CString issuer, studies, procedureCodes, reasons, placer, filler;
    issuerOfAccessionNumber.GetText(issuer);
    referencedStudies.GetText(studies);
    requestedProcedureCodes.GetText(procedureCodes);
    reasonCodes.GetText(reasons);
    orderPlacerIdentifier.GetText(placer);
    orderFillerIdentifier.GetText(filler);
    // With studyInstanceUID "1.2.3" and accessionNumber "A7", this gives "Study UID:
    // 1.2.3\nAccession N.: A7 Issuer: " followed by the issuer text, and it replaces the earlier
    // content of text.
    text.Format("Study UID: %s\nAccession N.: %s Issuer: %s\n", studyInstanceUID, accessionNumber, issuer);
    text.AppendFormat("Ref Study %s\n", studies);
    text.AppendFormat("Req Proc %s\nReq Proc ID: %s Desc: %s\n", procedureCodes, requestedProcedureID,
                      requestedProcedureDescription);
    text.AppendFormat("Reason for Req Proc: %s %s\n", reasonForRequestedProcedure, reasons);
    text.AppendFormat("Placer Order N.: %s Placer: %s\n", placerOrderNumber, placer);
    // Every line, this last one included, ends with a newline.
    text.AppendFormat("Filler Order N.: %s Filler: %s\n", fillerOrderNumber, filler);
    return S_OK;
}

}  // namespace Dicom::DicomSR
