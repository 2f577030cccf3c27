// CDcmSR_ReferencedRequestSqItem: one request that the report answers, an item of the Referenced Request Sequence.
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_HL7v2HrchDesignatorMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomSR {

class CDcmSR_ReferencedRequestSqItem {
public:
    // The sequence that a list of these items is written as: (0040,A370) Referenced Request Sequence.
    static constexpr WORD kSequenceGroup = 0x0040;
    static constexpr WORD kSequenceElement = 0xA370;

    CDcmSR_ReferencedRequestSqItem();
    CDcmSR_ReferencedRequestSqItem(const CDcmSR_ReferencedRequestSqItem&) = delete;
    CDcmSR_ReferencedRequestSqItem& operator=(const CDcmSR_ReferencedRequestSqItem&) = delete;
    virtual ~CDcmSR_ReferencedRequestSqItem();

    // Empties the seven strings and the six lists, each re-tagged with its sequence.
    void Reset();
    // Reads the thirteen attributes in ascending tag order with one search position; absent
    // attributes keep their member; the strings are trimmed. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* list);
    // Appends the attributes in tag order: the optional sequences and the reason only when set.
    // Without bAppend the list is emptied first. E_INVALIDARG for a null list.
    HRESULT WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* list, BOOL bAppend) const;
    // Six lines: study and accession, referenced studies, requested procedure, reason, placer, filler.
    HRESULT GetText(CString& text) const;

    CString accessionNumber;  // (0008,0050) SH
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_HL7v2HrchDesignatorMc>
        issuerOfAccessionNumber;  // (0008,0051) SQ
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_SOPInstanceRefMc>
        referencedStudies;              // (0008,1110) SQ
    CString studyInstanceUID;           // (0020,000D) UI
    CString requestedProcedureDescription;  // (0032,1060) LO
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>
        requestedProcedureCodes;  // (0032,1064) SQ
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_HL7v2HrchDesignatorMc>
        orderPlacerIdentifier;  // (0040,0026) SQ
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_HL7v2HrchDesignatorMc>
        orderFillerIdentifier;             // (0040,0027) SQ
    CString requestedProcedureID;          // (0040,1001) SH
    CString reasonForRequestedProcedure;   // (0040,1002) LO
    Dicom::DicomObjects::CDcmObj_MacroList<Dicom::DicomObjects::CDcmObj_CodeSequenceMc>
        reasonCodes;                // (0040,100A) SQ
    CString placerOrderNumber;      // (0040,2016) LO
    CString fillerOrderNumber;      // (0040,2017) LO
};

}  // namespace Dicom::DicomSR
