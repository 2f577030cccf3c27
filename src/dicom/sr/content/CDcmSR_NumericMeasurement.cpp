// CDcmSR_NumericMeasurement: reading, writing and setting the value of a NUM content item.
#include "dicom/sr/content/CDcmSR_NumericMeasurement.h"

#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/sr/content/DcmSRContentFields.h"

#include <memory>

namespace Dicom::DicomSR {

using Dicom::DicomObjects::CDcmObj_CodeSequenceMc;
using Dicom::DicomObjects::CDcmObj_SqItem;

namespace {

constexpr WORD kGroup = 0x0040;
constexpr WORD kMeasuredValueSequence = 0xA300;
constexpr WORD kQualifierSequence = 0xA301;

void CopyCode(const CDcmObj_CodeSequenceMc* code, CString& codeValue, CString& meaning, CString& designator,
              CString& version)
{
    // A null code fills all four outputs with empty strings, which is how getters report a missing
    // unit or qualifier.
    codeValue = code ? code->codeValue : CString();
    meaning = code ? code->codeMeaning : CString();
    designator = code ? code->codingSchemeDesignator : CString();
    version = code ? code->codingSchemeVersion : CString();
}

}  // namespace

CDcmSR_NumericMeasurement::CDcmSR_NumericMeasurement()
{
    Reset();
}

CDcmSR_NumericMeasurement::~CDcmSR_NumericMeasurement() = default;

void CDcmSR_NumericMeasurement::Reset()
{
    // DeleteAll on the base list removes every measured value; the qualifier is cleared and
    // re-tagged so a later write uses (0040,A301).
    DeleteAll();
    m_qualifier.DeleteAll();
    m_qualifier.SetTag(kGroup, kQualifierSequence);
}

HRESULT CDcmSR_NumericMeasurement::ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract)
{
    if (!dataset)
        return E_INVALIDARG;
    // Earlier measured values are dropped even when the data set has no Measured Value Sequence.
    DeleteAll();
    POSITION position = nullptr;
    {
        // The inner scope ends this lookup before the qualifier lookup starts from the same
        // position.
        const DcmSRAttributeLookup sequence(*dataset, kGroup, kMeasuredValueSequence, position, extract);
        POSITION itemPosition = nullptr;
        if (sequence) {
            for (const CDcmObj_SqItem* item = sequence->GetFirstSqItem(itemPosition); item;
                 item = sequence->GetNextSqItem(itemPosition)) {
                auto measured = std::make_unique<CDcmSR_MeasuredValueMc>();
                // A failed item read is ignored; the item is appended anyway with whatever it
                // holds.
                measured->ReadDataset(item);
                AddTail(std::move(measured));
            }
        }
    }
    const DcmSRAttributeLookup qualifier(*dataset, kGroup, kQualifierSequence, position, extract);
    if (qualifier)
        m_qualifier.ReadSequence(qualifier.Get());
    else
        m_qualifier.DeleteAll();
    return S_OK;
}

HRESULT CDcmSR_NumericMeasurement::WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const
{
    if (!dataset)
        return E_INVALIDARG;
    if (!append)
        dataset->RemoveAll();
    CDcmObj_Item* sequence = dataset->AddNew();
    // The sequence is always written. With no measured values it gets length 0; otherwise it gets
    // an undefined length closed by its items.
    const UINT length = IsEmpty() ? 0 : CDcmObj_Item::kUndefinedLength;
    sequence->Set(kGroup, kMeasuredValueSequence, Dicom::DicomObjects::DCMOBJ_VR_SQ, length, nullptr);
    for (POSITION position = GetHeadPosition(); position;) {
        // Each measured value goes into its own new sequence item, appended with TRUE to the empty
        // item.
        if (FAILED(GetNext(position)->WriteDataset(sequence->AddSqItem(), TRUE)))
            return E_FAIL;
    }
    // The qualifier is written only when it holds a code. A failure here leaves the Measured Value
    // Sequence already in the data set.
    if (HasQualifier() && FAILED(m_qualifier.WriteSequence(dataset->AddNew())))
        return E_FAIL;
    return S_OK;
}

HRESULT CDcmSR_NumericMeasurement::SetNumeric(double value, const char* codeValue, const char* meaning,
                                              const char* designator, const char* version)
{
    // Only the head is set; any further measured values are left as they are.
    CDcmSR_MeasuredValueMc* measured = GetHead();
    if (!measured) {
        AddTail(std::make_unique<CDcmSR_MeasuredValueMc>());
        measured = GetHead();
    }
    measured->m_numericValue = value;
    // A refused unit code deletes every measured value, not just the head, so no half-set value
    // remains.
    if (FAILED(measured->m_units.SetSingle(codeValue, meaning, designator, version))) {
        DeleteAll();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CDcmSR_NumericMeasurement::GetNumeric(double& value, CString& codeValue, CString& meaning,
                                              CString& designator, CString& version) const
{
    const CDcmSR_MeasuredValueMc* measured = GetHead();
    if (!measured)
        return E_FAIL;
    value = measured->m_numericValue;
    // The head may have no unit, in which case CopyCode returns four empty strings while the
    // number is still reported.
    CopyCode(measured->m_units.GetHead(), codeValue, meaning, designator, version);
    return S_OK;
}

HRESULT CDcmSR_NumericMeasurement::SetQualifier(const char* codeValue, const char* meaning, const char* designator,
                                                const char* version)
{
    return m_qualifier.SetSingle(codeValue, meaning, designator, version);
}

HRESULT CDcmSR_NumericMeasurement::SetQualifier(const Dicom::DicomObjects::DCMR_CODEDEF* row)
{
    // A null row fails before SetQualifier, so the current qualifier is untouched.
    if (!row)
        return E_FAIL;
    return SetQualifier(row->codeValue, row->codeMeaning, row->codingSchemeDesignator, row->codingSchemeVersion);
}

void CDcmSR_NumericMeasurement::ClearQualifier()
{
    m_qualifier.DeleteAll();
}

HRESULT CDcmSR_NumericMeasurement::GetQualifier(CString& codeValue, CString& meaning, CString& designator,
                                                CString& version) const
{
    // A missing qualifier still returns S_OK with empty strings; use HasQualifier to tell the
    // cases apart.
    CopyCode(m_qualifier.GetHead(), codeValue, meaning, designator, version);
    return S_OK;
}

}  // namespace Dicom::DicomSR
