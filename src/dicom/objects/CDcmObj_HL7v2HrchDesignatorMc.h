// CDcmObj_HL7v2HrchDesignatorMc: an HL7 v2 hierarchic designator, an identifier and its namespace (PS3.3 10.14).
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

class CDcmObj_HL7v2HrchDesignatorMc {
public:
    // No type: (0040,0033) absent.
    static constexpr int kNoType = -1;

    CDcmObj_HL7v2HrchDesignatorMc() = default;
    CDcmObj_HL7v2HrchDesignatorMc(const CDcmObj_HL7v2HrchDesignatorMc&) = delete;
    CDcmObj_HL7v2HrchDesignatorMc& operator=(const CDcmObj_HL7v2HrchDesignatorMc&) = delete;
    virtual ~CDcmObj_HL7v2HrchDesignatorMc();

    void Reset();
    // Reads (0040,0031), (0040,0032) and (0040,0033) with one search position; the type term is
    // matched exactly as stored, -1 when it is none of the eight. E_INVALIDARG for a null list.
    HRESULT ReadDataset(const CDcmObj_ItemList* list);
    // Writes the ids when not empty and the type when it is not -1 (empty for an unknown number).
    // E_INVALIDARG for a null list.
    HRESULT WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const;
    // "Un.En.ID.Ty: %s Loc.ID: %s Un.ID: %s", the type's term or "<>".
    HRESULT GetText(CString& text) const;

    // The defined term of a type 0 to 7 ("DNS", "ASCII", "EUI64", "ISO", "URI", "UUID", "X400", "X500"), else null.
    static const char* GetTypeTerm(int type);

    CString localNamespaceEntityID;        // (0040,0031) UT
    CString universalEntityID;             // (0040,0032) UT
    int universalEntityIDType = kNoType;   // (0040,0033) CS
};

}  // namespace Dicom::DicomObjects
