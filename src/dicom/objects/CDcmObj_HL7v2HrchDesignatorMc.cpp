// CDcmObj_HL7v2HrchDesignatorMc: reading, writing and dumping one HL7 v2 hierarchic designator.
#include "dicom/objects/CDcmObj_HL7v2HrchDesignatorMc.h"

#include "dicom/objects/DcmObjMacroFields.h"

#include <cstring>

namespace Dicom::DicomObjects {

namespace {

// Universal Entity ID Type defined terms (PS3.3 10.14), in the order of their numbers.
constexpr const char* kTypeTerms[] = {"DNS", "ASCII", "EUI64", "ISO", "URI", "UUID", "X400", "X500"};
// The count comes from the table itself, eight terms, so numbering stays 0 to 7 in table order.
constexpr int kTypeCount = static_cast<int>(sizeof kTypeTerms / sizeof kTypeTerms[0]);

int ParseTypeTerm(const CString& term)
{
    for (int type = 0; type < kTypeCount; ++type) {
        // CString equality is exact, so case and padding must match. The index at which the term
        // matches is the type number, for example "ISO" gives 3.
        if (term == kTypeTerms[type])
            return type;
    }
    return CDcmObj_HL7v2HrchDesignatorMc::kNoType;
}

}  // namespace

CDcmObj_HL7v2HrchDesignatorMc::~CDcmObj_HL7v2HrchDesignatorMc() = default;

const char* CDcmObj_HL7v2HrchDesignatorMc::GetTypeTerm(int type)
{
    // Negative numbers, kNoType among them, and 8 or higher give null.
    return type >= 0 && type < kTypeCount ? kTypeTerms[type] : nullptr;
}

void CDcmObj_HL7v2HrchDesignatorMc::Reset()
{
    // Reset returns the object to its freshly built state, for which WriteDataset appends nothing.
    localNamespaceEntityID.Empty();
    universalEntityID.Empty();
    universalEntityIDType = kNoType;
}

HRESULT CDcmObj_HL7v2HrchDesignatorMc::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    POSITION position = nullptr;
    ReadElementString(*list, 0x0040, 0x0031, position, localNamespaceEntityID);
    ReadElementString(*list, 0x0040, 0x0032, position, universalEntityID);
    // A missing (0040,0033) leaves the type as it was before the call, so callers wanting -1 for
    // an absent type call Reset first.
    if (const CDcmObj_Item* type = list->Find(0x0040, 0x0033, position))
        universalEntityIDType = ParseTypeTerm(GetElementString(*type));
    // Trimming happens after the read, so the stored ids lose surrounding spaces; the type term is
    // matched before any trim.
    localNamespaceEntityID.Trim();
    universalEntityID.Trim();
    return S_OK;
}

HRESULT CDcmObj_HL7v2HrchDesignatorMc::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend the list is emptied first, so it ends up holding only this designator's
    // elements.
    if (!bAppend)
        list->RemoveAll();
    // Empty ids are left out rather than written as zero-length elements.
    if (!localNamespaceEntityID.IsEmpty())
        AppendElementString(*list, 0x0040, 0x0031, DCMOBJ_VR_UT, localNamespaceEntityID);
    if (!universalEntityID.IsEmpty())
        AppendElementString(*list, 0x0040, 0x0032, DCMOBJ_VR_UT, universalEntityID);
    if (universalEntityIDType != kNoType) {
        const char* term = GetTypeTerm(universalEntityIDType);
        // An unknown number still writes the element, with an empty value.
        AppendElementString(*list, 0x0040, 0x0033, DCMOBJ_VR_CS, term ? term : "");
    }
    return S_OK;
}

HRESULT CDcmObj_HL7v2HrchDesignatorMc::GetText(CString& text) const
{
    // For example, type 3 with ids "A" and "B" gives "Un.En.ID.Ty: ISO Loc.ID: A Un.ID: B".
    const char* term = GetTypeTerm(universalEntityIDType);
    text.Format("Un.En.ID.Ty: %s Loc.ID: %s Un.ID: %s", term ? term : "<>", localNamespaceEntityID,
                universalEntityID);
    return S_OK;
}

}  // namespace Dicom::DicomObjects
