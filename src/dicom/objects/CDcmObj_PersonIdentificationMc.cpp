// CDcmObj_PersonIdentificationMc: reading, writing and dumping one person identification.
#include "dicom/objects/CDcmObj_PersonIdentificationMc.h"

#include "dicom/objects/DcmObjMacroFields.h"

namespace Dicom::DicomObjects {

CDcmObj_PersonIdentificationMc::CDcmObj_PersonIdentificationMc()
{
    Reset();
}

CDcmObj_PersonIdentificationMc::~CDcmObj_PersonIdentificationMc() = default;

void CDcmObj_PersonIdentificationMc::Reset()
{
    // The strings and both code lists are emptied. The lists are then tagged again, because the
    // macro list's Reset leaves them at (0,0) and WriteSequence writes the list's own tag.
    institutionName.Empty();
    institutionAddress.Empty();
    personsAddress.Empty();
    personsTelephoneNumbers.Empty();
    institutionCodes.Reset();
    institutionCodes.SetTag(0x0008, 0x0082);
    personIdentificationCodes.Reset();
    personIdentificationCodes.SetTag(0x0040, 0x1101);
}

HRESULT CDcmObj_PersonIdentificationMc::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // All searches share one position and run in ascending tag order, (0008,0080) through
    // (0040,1103). In a tag-sorted data set each search therefore resumes after the previous hit;
    // a miss leaves it null, and the next search starts at the head.
    POSITION position = nullptr;
    ReadElementString(*list, 0x0008, 0x0080, position, institutionName);
    ReadElementString(*list, 0x0008, 0x0081, position, institutionAddress);
    // ReadSequence is called only when the sequence is present. A present sequence replaces the
    // list's items, and an absent one keeps them.
    if (const CDcmObj_Item* codes = list->Find(0x0008, 0x0082, position))
        institutionCodes.ReadSequence(codes);
    if (const CDcmObj_Item* codes = list->Find(0x0040, 0x1101, position))
        personIdentificationCodes.ReadSequence(codes);
    ReadElementString(*list, 0x0040, 0x1102, position, personsAddress);
    ReadElementString(*list, 0x0040, 0x1103, position, personsTelephoneNumbers);
    // Trimming runs after all the reads. It also applies to values that were kept from before
    // because their attribute was absent.
    institutionName.Trim();
    institutionAddress.Trim();
    personsAddress.Trim();
    personsTelephoneNumbers.Trim();
    return S_OK;
}

HRESULT CDcmObj_PersonIdentificationMc::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend the list is emptied first, so it ends up holding only this macro's
    // attributes.
    if (!bAppend)
        list->RemoveAll();
    // These two conditions together guarantee that at least one of name and codes is written. With
    // both empty, an empty LO name and a zero-length sequence are both written. With only codes,
    // the name is skipped.
    if (institutionCodes.IsEmpty() || !institutionName.IsEmpty())
        AppendElementString(*list, 0x0008, 0x0080, DCMOBJ_VR_LO, institutionName);
    if (!institutionAddress.IsEmpty())
        AppendElementString(*list, 0x0008, 0x0081, DCMOBJ_VR_ST, institutionAddress);
    if (!institutionCodes.IsEmpty() || institutionName.IsEmpty())
        institutionCodes.WriteSequence(list->AddNew());
    // This sequence is written even when it has no items; it then has length 0.
    personIdentificationCodes.WriteSequence(list->AddNew());
    if (!personsAddress.IsEmpty())
        AppendElementString(*list, 0x0040, 0x1102, DCMOBJ_VR_ST, personsAddress);
    if (!personsTelephoneNumbers.IsEmpty())
        AppendElementString(*list, 0x0040, 0x1103, DCMOBJ_VR_LO, personsTelephoneNumbers);
    return S_OK;
}

HRESULT CDcmObj_PersonIdentificationMc::GetText(CString& text) const
{
    CString personCodes;
    CString institutionCodesText;
    personIdentificationCodes.GetText(personCodes);
    institutionCodes.GetText(institutionCodesText);
    // The person part comes first, then the institution part. Each code list's text joins its
    // items with newlines.
    text.Format("PersonID %s\nAddr: %s Tel.N: %s\n", personCodes, personsAddress, personsTelephoneNumbers);
    text.AppendFormat("Institution %s\nName: %s Addr: %s", institutionCodesText, institutionName,
                      institutionAddress);
    return S_OK;
}

}  // namespace Dicom::DicomObjects
