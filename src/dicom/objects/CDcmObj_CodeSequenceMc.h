// CDcmObj_CodeSequenceMc: one coded entry, the content of one item of a code sequence (PS3.3 8.8).
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/DCMR_CODEDEF.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_CodeSequenceMc {
public:
    CDcmObj_CodeSequenceMc() = default;
    CDcmObj_CodeSequenceMc(const CDcmObj_CodeSequenceMc&) = default;
    CDcmObj_CodeSequenceMc& operator=(const CDcmObj_CodeSequenceMc&) = default;
    virtual ~CDcmObj_CodeSequenceMc();

    void Reset();
    // Note the order: meaning second, designator third. E_INVALIDARG, item unchanged, when value,
    // meaning or designator is null or empty; a null or empty version empties the version.
    HRESULT Set(const char* value, const char* meaning, const char* designator, const char* version);
    // E_FAIL for a null row, else Set with the row's strings.
    HRESULT SetFromRow(const DCMR_CODEDEF* row);

    // Reads (0008,0100), (0008,0102), (0008,0103), (0008,0104) with one search position; absent
    // attributes keep their member; every member is trimmed. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const CDcmObj_ItemList* list);
    // Writes value and designator always, version and meaning when not empty; without bAppend the
    // list is emptied first. E_INVALIDARG for a null list.
    HRESULT WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const;
    // "Cd: %s Mn: %s Ds: %s Vs: %s", with "<>" for each empty string.
    HRESULT GetText(CString& text) const;

    CString codeValue;               // (0008,0100) SH
    CString codingSchemeDesignator;  // (0008,0102) SH
    CString codingSchemeVersion;     // (0008,0103) SH
    CString codeMeaning;             // (0008,0104) LO
};

}  // namespace Dicom::DicomObjects
