// CDcmObj_PersonIdentificationMc: a person and the institution they belong to, identified by codes (PS3.3 10.1).
#pragma once

#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_MacroList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_PersonIdentificationMc {
public:
    CDcmObj_PersonIdentificationMc();
    CDcmObj_PersonIdentificationMc(const CDcmObj_PersonIdentificationMc&) = default;
    CDcmObj_PersonIdentificationMc& operator=(const CDcmObj_PersonIdentificationMc&) = default;
    virtual ~CDcmObj_PersonIdentificationMc();

    // Empties the strings and both code lists, re-tagged (0008,0082) and (0040,1101).
    void Reset();
    // Reads name, address, the two code sequences, person's address and telephone numbers with one
    // search position; absent attributes keep their member. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const CDcmObj_ItemList* list);
    // Writes at least one of Institution Name and Institution Code Sequence, and always the Person
    // Identification Code Sequence. E_INVALIDARG for a null list.
    HRESULT WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const;
    // "PersonID %s\nAddr: %s Tel.N: %s\n" followed by "Institution %s\nName: %s Addr: %s".
    HRESULT GetText(CString& text) const;

    CString institutionName;                                        // (0008,0080) LO
    CString institutionAddress;                                     // (0008,0081) ST
    CDcmObj_MacroList<CDcmObj_CodeSequenceMc> institutionCodes;     // (0008,0082) SQ
    CDcmObj_MacroList<CDcmObj_CodeSequenceMc> personIdentificationCodes;  // (0040,1101) SQ
    CString personsAddress;                                         // (0040,1102) ST
    CString personsTelephoneNumbers;                                // (0040,1103) LO
};

}  // namespace Dicom::DicomObjects
