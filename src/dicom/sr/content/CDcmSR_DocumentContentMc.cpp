// CDcmSR_DocumentContentMc: reading and writing the value type, concept name and value of a content item.
#include "dicom/sr/content/CDcmSR_DocumentContentMc.h"

#include "dicom/sr/content/DcmSRContentFields.h"
#include "platform/CLocaleScan.h"

namespace Dicom::DicomSR {

using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::DCMOBJ_VR_CS;

namespace {

// The attributes are (0040,A040) Value Type, (0040,A043) concept name sequence, (0040,A168)
// concept code sequence and (0008,1199) referenced SOP sequence.
constexpr WORD kGroup = 0x0040;
constexpr WORD kValueType = 0xA040;
constexpr WORD kConceptNameSequence = 0xA043;
constexpr WORD kConceptCodeSequence = 0xA168;
constexpr WORD kSopGroup = 0x0008;
constexpr WORD kReferencedSopSequence = 0x1199;

// The value attribute of a text or date kind and how its text is read and written.
struct ValueKind {
    DCMSR_VALUETYPE valueType;
    WORD element;
    DCMOBJ_VR vr;
    const char* scanFormat;  // null for the text kinds
    // The number of fields that scanFormat yields for a complete value.
    int fields;
    // Codes for COleDateTime::Format. Null marks a text kind, for which WriteValue writes
    // m_textValue.
    const char* writeFormat;
};

// Value types not listed here, such as CODE and NUM, get null from FindValueKind.
constexpr ValueKind kValueKinds[] = {
    {DCMSR_VALUETYPE_TEXT, 0xA160, Dicom::DicomObjects::DCMOBJ_VR_UT, nullptr, 0, nullptr},
    {DCMSR_VALUETYPE_UIDREF, 0xA124, Dicom::DicomObjects::DCMOBJ_VR_UI, nullptr, 0, nullptr},
    {DCMSR_VALUETYPE_PNAME, 0xA123, Dicom::DicomObjects::DCMOBJ_VR_PN, nullptr, 0, nullptr},
    {DCMSR_VALUETYPE_DATETIME, 0xA120, Dicom::DicomObjects::DCMOBJ_VR_DT, "%4d%2d%2d%2d%2d%2d", 6, "%Y%m%d%H%M%S"},
    {DCMSR_VALUETYPE_DATE, 0xA121, Dicom::DicomObjects::DCMOBJ_VR_DA, "%4d%2d%2d", 3, "%Y%m%d"},
    {DCMSR_VALUETYPE_TIME, 0xA122, Dicom::DicomObjects::DCMOBJ_VR_TM, "%2d%2d%2d", 3, "%H%M%S"},
};

const ValueKind* FindValueKind(DCMSR_VALUETYPE valueType)
{
    for (const ValueKind& kind : kValueKinds) {
        if (kind.valueType == valueType)
            return &kind;
    }
    return nullptr;
}

// The date-time of the scanned fields; false when the text does not give all of them or they name no
// real date or time.
bool ScanDateTime(const ValueKind& kind, const CString& text, COleDateTime& value)
{
    // Zeroed so that the fields a short DT value leaves unscanned are 0.
    int f[6] = {};
    const int scanned = ScanCLocale(text.GetString(), kind.scanFormat, &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]);
    // A DT value may stop after its day (DICOM PS3.5); the missing fields are 0.
    const int needed = kind.valueType == DCMSR_VALUETYPE_DATETIME ? 3 : kind.fields;
    // For example, TIME "1015" scans 10 and 15, only 2 of the 3 fields needed, so it is rejected.
    if (scanned < needed || scanned > kind.fields)
        return false;
    COleDateTime result;
    int refused = 0;
    if (kind.valueType == DCMSR_VALUETYPE_DATETIME)
        refused = result.SetDateTime(f[0], f[1], f[2], f[3], f[4], f[5]);
    else if (kind.valueType == DCMSR_VALUETYPE_DATE)
        refused = result.SetDate(f[0], f[1], f[2]);
    else
        refused = result.SetTime(f[0], f[1], f[2]);
    // The Set* calls return non-zero for fields that name no real value, such as month 13. value
    // is then left unchanged.
    if (refused)
        return false;
    value = result;
    return true;
}

bool IsTextKind(DCMSR_VALUETYPE valueType)
{
    return valueType == DCMSR_VALUETYPE_TEXT || valueType == DCMSR_VALUETYPE_UIDREF ||
           valueType == DCMSR_VALUETYPE_PNAME;
}

bool IsDateKind(DCMSR_VALUETYPE valueType)
{
    return valueType == DCMSR_VALUETYPE_DATETIME || valueType == DCMSR_VALUETYPE_DATE ||
           valueType == DCMSR_VALUETYPE_TIME;
}

}  // namespace

CDcmSR_DocumentContentMc::CDcmSR_DocumentContentMc()
{
    // Reset also gives the three sequence lists their tags.
    Reset();
}

CDcmSR_DocumentContentMc::~CDcmSR_DocumentContentMc() = default;

void CDcmSR_DocumentContentMc::Reset()
{
    m_valueType = DCMSR_VALUETYPE_NONE;
    m_conceptName.DeleteAll();
    // The tag is set again after DeleteAll so that written sequences carry it.
    m_conceptName.SetTag(kGroup, kConceptNameSequence);
    m_hasValue = false;
    m_textValue.Empty();
    // A null date-time, so IsPresentDateTime is false until a date is read.
    m_dateTimeValue = NullDateTime();
    m_conceptCode.DeleteAll();
    m_conceptCode.SetTag(kGroup, kConceptCodeSequence);
    m_referencedSop.DeleteAll();
    m_referencedSop.SetTag(kSopGroup, kReferencedSopSequence);
    m_numeric.Reset();
    m_container.Reset();
}

bool CDcmSR_DocumentContentMc::HoldsValueType(const CDcmObj_ItemList& dataset)
{
    // Searches from the start and never extracts, so the data set is left unchanged.
    POSITION position = nullptr;
    const CDcmObj_Item* valueType = dataset.Find(kGroup, kValueType, position);
    return valueType && valueType->GetLength() > 0;
}

HRESULT CDcmSR_DocumentContentMc::ReadDataset(CDcmObj_ItemList* dataset, int extract)
{
    if (!dataset)
        return E_INVALIDARG;
    // One position shared by the lookups of value type, concept name and value, in that order.
    POSITION position = nullptr;
    {
        const DcmSRAttributeLookup valueType(*dataset, kGroup, kValueType, position, extract);
        // A missing or zero-length Value Type fails before any other attribute is looked up.
        if (!valueType || valueType->GetLength() == 0)
            return E_FAIL;
        if (!ParseValueTypeTerm(GetTrimmedAttributeText(*valueType.Get()), m_valueType))
            return E_FAIL;
    }
    {
        const DcmSRAttributeLookup conceptName(*dataset, kGroup, kConceptNameSequence, position, extract);
        // An absent concept name keeps the current m_conceptName.
        if (conceptName && FAILED(m_conceptName.ReadSequence(conceptName.Get())))
            return E_FAIL;
    }
    // Cleared so that m_hasValue reflects only this read.
    m_hasValue = false;
    return ReadValue(*dataset, extract, position);
}

// Any value type not matched here, CONTAINER included, is read as a container.
HRESULT CDcmSR_DocumentContentMc::ReadValue(CDcmObj_ItemList& dataset, int extract, POSITION& position)
{
    if (IsTextKind(m_valueType))
        return ReadTextValue(dataset, extract, position);
    if (IsDateKind(m_valueType))
        return ReadDateTimeValue(dataset, extract, position);
    if (m_valueType == DCMSR_VALUETYPE_CODE)
        return ReadCodeValue(dataset, extract, position);
    if (m_valueType == DCMSR_VALUETYPE_COMPOSITE || m_valueType == DCMSR_VALUETYPE_IMAGE)
        return ReadSopValue(dataset, extract);
    if (m_valueType == DCMSR_VALUETYPE_NUM) {
        // Uses its own position from the start of the data set, ignores the result, and always
        // marks a value.
        m_numeric.ReadDataset(&dataset, extract);
        m_hasValue = true;
        return S_OK;
    }
    m_container.ReadDataset(&dataset, extract, position);
    m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_DocumentContentMc::ReadTextValue(CDcmObj_ItemList& dataset, int extract, POSITION& position)
{
    // FindValueKind is never null here, because only text kinds reach this method. An absent
    // attribute gives S_OK and leaves m_textValue unchanged.
    const DcmSRAttributeLookup value(dataset, kGroup, FindValueKind(m_valueType)->element, position, extract);
    if (value) {
        m_textValue = GetAttributeText(*value.Get());
        m_hasValue = true;
    }
    return S_OK;
}

HRESULT CDcmSR_DocumentContentMc::ReadDateTimeValue(CDcmObj_ItemList& dataset, int extract, POSITION& position)
{
    const ValueKind& kind = *FindValueKind(m_valueType);
    const DcmSRAttributeLookup value(dataset, kGroup, kind.element, position, extract);
    // Text that does not scan gives S_OK with no value and an unchanged m_dateTimeValue.
    if (value && ScanDateTime(kind, GetAttributeText(*value.Get()), m_dateTimeValue))
        m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_DocumentContentMc::ReadCodeValue(CDcmObj_ItemList& dataset, int extract, POSITION& position)
{
    // An absent sequence is not an error. A sequence the list refuses is.
    const DcmSRAttributeLookup value(dataset, kGroup, kConceptCodeSequence, position, extract);
    if (!value)
        return S_OK;
    if (FAILED(m_conceptCode.ReadSequence(value.Get())))
        return E_FAIL;
    m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_DocumentContentMc::ReadSopValue(CDcmObj_ItemList& dataset, int extract)
{
    // A fresh position, because (0008,1199) sorts before the (0040,...) attributes the shared
    // position has already passed.
    POSITION fromStart = nullptr;
    const DcmSRAttributeLookup value(dataset, kSopGroup, kReferencedSopSequence, fromStart, extract);
    if (!value)
        return S_OK;
    if (FAILED(m_referencedSop.ReadSequence(value.Get())))
        return E_FAIL;
    m_hasValue = true;
    return S_OK;
}

HRESULT CDcmSR_DocumentContentMc::WriteDataset(CDcmObj_ItemList* dataset, int append) const
{
    if (!dataset)
        return E_INVALIDARG;
    // Without append, the data set is emptied before the value type is checked. An unknown value
    // type therefore leaves it empty and gives E_FAIL.
    if (!append)
        dataset->RemoveAll();
    const char* term = GetValueTypeTerm(m_valueType);
    if (!term)
        return E_FAIL;
    AppendTextAttribute(*dataset, kGroup, kValueType, DCMOBJ_VR_CS, term);
    // WriteSequence fills a newly appended element.
    if (FAILED(m_conceptName.WriteSequence(dataset->AddNew())))
        return E_FAIL;
    return WriteValue(*dataset);
}

HRESULT CDcmSR_DocumentContentMc::WriteValue(CDcmObj_ItemList& dataset) const
{
    // Text and date kinds always append their attribute, even with an empty text.
    if (const ValueKind* kind = FindValueKind(m_valueType)) {
        CString text = m_textValue;
        if (kind->writeFormat)
            text = IsPresentDateTime(m_dateTimeValue) ? m_dateTimeValue.Format(kind->writeFormat) : CString();
        AppendTextAttribute(dataset, kGroup, kind->element, kind->vr, text);
        return S_OK;
    }
    if (m_valueType == DCMSR_VALUETYPE_CODE)
        return FAILED(m_conceptCode.WriteSequence(dataset.AddNew())) ? E_FAIL : S_OK;
    if (m_valueType == DCMSR_VALUETYPE_COMPOSITE || m_valueType == DCMSR_VALUETYPE_IMAGE)
        return FAILED(m_referencedSop.WriteSequence(dataset.AddNew())) ? E_FAIL : S_OK;
    // append is TRUE so the numeric and container writers keep the attributes already appended.
    if (m_valueType == DCMSR_VALUETYPE_NUM)
        return FAILED(m_numeric.WriteDataset(&dataset, TRUE)) ? E_FAIL : S_OK;
    return FAILED(m_container.WriteDataset(&dataset, TRUE)) ? E_FAIL : S_OK;
}

}  // namespace Dicom::DicomSR
