// CDcmObj_CodeSequenceMc: setting, reading, writing and dumping one coded entry.
#include "dicom/objects/CDcmObj_CodeSequenceMc.h"

#include "dicom/objects/DcmObjMacroFields.h"

namespace Dicom::DicomObjects {

namespace {

bool IsBlank(const char* text)
{
    return !text || !*text;
}

const char* OrPlaceholder(const CString& text)
{
    // Gives GetText a visible mark for empty members.
    return text.IsEmpty() ? "<>" : text.GetString();
}

}  // namespace

CDcmObj_CodeSequenceMc::~CDcmObj_CodeSequenceMc() = default;

void CDcmObj_CodeSequenceMc::Reset()
{
    codeValue.Empty();
    codingSchemeDesignator.Empty();
    codingSchemeVersion.Empty();
    codeMeaning.Empty();
}

HRESULT CDcmObj_CodeSequenceMc::Set(const char* value, const char* meaning, const char* designator,
                                    const char* version)
{
    if (IsBlank(value) || IsBlank(meaning) || IsBlank(designator))
        return E_INVALIDARG;
    codeValue = value;
    codeMeaning = meaning;
    codingSchemeDesignator = designator;
    codingSchemeVersion = IsBlank(version) ? "" : version;
    return S_OK;
}

HRESULT CDcmObj_CodeSequenceMc::SetFromRow(const DCMR_CODEDEF* row)
{
    if (!row)
        return E_FAIL;
    // Passes the row's fields in Set's order (value, meaning, designator, version); Set's result
    // passes through.
    return Set(row->codeValue, row->codeMeaning, row->codingSchemeDesignator, row->codingSchemeVersion);
}

HRESULT CDcmObj_CodeSequenceMc::ReadDataset(const CDcmObj_ItemList* list)
{
    if (!list)
        return E_INVALIDARG;
    // One position is passed to all four reads, and they go in ascending tag order.
    POSITION position = nullptr;
    ReadElementString(*list, 0x0008, 0x0100, position, codeValue);
    ReadElementString(*list, 0x0008, 0x0102, position, codingSchemeDesignator);
    ReadElementString(*list, 0x0008, 0x0103, position, codingSchemeVersion);
    ReadElementString(*list, 0x0008, 0x0104, position, codeMeaning);
    // Trimming removes leading and trailing whitespace, such as the space that pads a value to
    // even length.
    codeValue.Trim();
    codingSchemeDesignator.Trim();
    codingSchemeVersion.Trim();
    codeMeaning.Trim();
    return S_OK;
}

HRESULT CDcmObj_CodeSequenceMc::WriteDataset(CDcmObj_ItemList* list, BOOL bAppend) const
{
    if (!list)
        return E_INVALIDARG;
    // Without bAppend, the list ends up holding only this entry's elements.
    if (!bAppend)
        list->RemoveAll();
    // Value and designator are written even when empty; version and meaning only when set. The VR
    // is SH for all but meaning, which is LO.
    AppendElementString(*list, 0x0008, 0x0100, DCMOBJ_VR_SH, codeValue);
    AppendElementString(*list, 0x0008, 0x0102, DCMOBJ_VR_SH, codingSchemeDesignator);
    if (!codingSchemeVersion.IsEmpty())
        AppendElementString(*list, 0x0008, 0x0103, DCMOBJ_VR_SH, codingSchemeVersion);
    if (!codeMeaning.IsEmpty())
        AppendElementString(*list, 0x0008, 0x0104, DCMOBJ_VR_LO, codeMeaning);
    return S_OK;
}

HRESULT CDcmObj_CodeSequenceMc::GetText(CString& text) const
{
    // An entry with no version prints as "Cd: 1 Mn: Word Ds: XYZ Vs: <>".
    text.Format("Cd: %s Mn: %s Ds: %s Vs: %s", OrPlaceholder(codeValue), OrPlaceholder(codeMeaning),
                OrPlaceholder(codingSchemeDesignator), OrPlaceholder(codingSchemeVersion));
    return S_OK;
}

}  // namespace Dicom::DicomObjects
