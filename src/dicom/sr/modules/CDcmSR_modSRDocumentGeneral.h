// CDcmSR_modSRDocumentGeneral: the SR Document General module: date-time, flags and sequences (PS3.3 C.17.2).
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/sr/items/CDcmSR_CustodialOrganizationSqItem.h"
#include "dicom/sr/items/CDcmSR_HrchSOPInstanceRefMc.h"
#include "dicom/sr/items/CDcmSR_IdentifiedPersonDeviceMc.h"
#include "dicom/sr/items/CDcmSR_ParticipantSqItem.h"
#include "dicom/sr/items/CDcmSR_ReferencedInstanceSqItem.h"
#include "dicom/sr/items/CDcmSR_ReferencedRequestSqItem.h"
#include "dicom/sr/items/CDcmSR_SqItemList.h"
#include "dicom/sr/items/CDcmSR_VerifyingObserverSqItem.h"
#include "platform/COleDateTime.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_modSRDocumentGeneral {
public:
    using CodeList = DicomObjects::CDcmObj_MacroList<DicomObjects::CDcmObj_CodeSequenceMc>;
    using PersonDeviceList = DicomObjects::CDcmObj_MacroList<CDcmSR_IdentifiedPersonDeviceMc>;
    using StudyReferenceList = DicomObjects::CDcmObj_MacroList<CDcmSR_HrchSOPInstanceRefMc>;

    // The values of the three flags: the first term of a flag, its second term, or none.
    static constexpr int kFlagSet = 1;
    static constexpr int kFlagCleared = 0;
    static constexpr int kFlagNone = -1;

    CDcmSR_modSRDocumentGeneral();
    CDcmSR_modSRDocumentGeneral(const CDcmSR_modSRDocumentGeneral&) = delete;
    CDcmSR_modSRDocumentGeneral& operator=(const CDcmSR_modSRDocumentGeneral&) = delete;
    virtual ~CDcmSR_modSRDocumentGeneral();

    // Date-time absent, instance number 0, every list empty (the tagged ones under their tags),
    // the flags none, the description empty.
    void Reset();
    // Reads the attributes with one search position. Absent flags, description and sequences keep
    // their values. E_FAIL for an Instance Number that is not a number of the int range; E_INVALIDARG
    // for a null list.
    HRESULT ReadDataset(DicomObjects::CDcmObj_ItemList* list, int bExtract);
    // Writes every sequence, empty or not, and every flag; the description only when set.
    // E_INVALIDARG for a null list.
    HRESULT WriteDataset(DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    HRESULT GetText(CString& text) const;

    COleDateTime contentDateTime;                                       // (0008,0023) DA and (0008,0033) TM
    CDcmSR_SqItemList<CDcmSR_ReferencedInstanceSqItem> referencedInstances;  // (0008,114A) SQ
    int instanceNumber = 0;                                             // (0020,0013) IS
    CDcmSR_SqItemList<CDcmSR_VerifyingObserverSqItem> verifyingObservers;  // (0040,A073) SQ
    PersonDeviceList authorObservers;                                   // (0040,A078) SQ
    CDcmSR_SqItemList<CDcmSR_ParticipantSqItem> participants;           // (0040,A07A) SQ
    CDcmSR_SqItemList<CDcmSR_CustodialOrganizationSqItem> custodialOrganization;  // (0040,A07C) SQ
    StudyReferenceList predecessorDocuments;                            // (0040,A360) SQ
    CDcmSR_SqItemList<CDcmSR_ReferencedRequestSqItem> referencedRequests;  // (0040,A370) SQ
    CodeList performedProcedureCodes;                                   // (0040,A372) SQ
    StudyReferenceList currentRequestedProcedureEvidence;               // (0040,A375) SQ
    StudyReferenceList pertinentOtherEvidence;                          // (0040,A385) SQ
    int completionFlag = kFlagNone;                                     // (0040,A491) CS
    CString completionFlagDescription;                                  // (0040,A492) LO
    int verificationFlag = kFlagNone;                                   // (0040,A493) CS
    int preliminaryFlag = kFlagNone;                                    // (0040,A496) CS
    StudyReferenceList identicalDocuments;                              // (0040,A525) SQ
};

}  // namespace Dicom::DicomSR
