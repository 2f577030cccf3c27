// CDcmSR_MeasuredValueMc: reading and writing one item of a Measured Value Sequence.
#include "dicom/sr/content/CDcmSR_MeasuredValueMc.h"

#include "dicom/objects/DcmObjValueFormat.h"
#include "dicom/sr/content/DcmSRContentFields.h"
#include "platform/CLocaleScan.h"

namespace Dicom::DicomSR {

namespace {

constexpr WORD kGroup = 0x0040;
constexpr WORD kUnits = 0x08EA;
constexpr WORD kNumericValue = 0xA30A;

// atof in the C locale: leading blanks skipped, the longest number that fits, 0.0 for none.
double ParseNumber(const CString& text)
{
    double value = 0.0;
    // This works like atof. " 3.5mm" gives 3.5, and text with no leading number such as "abc"
    // gives 0.0 rather than failing.
    if (ScanCLocale(text.GetString(), "%lf", &value) != 1)
        return 0.0;
    return value;
}

}  // namespace

CDcmSR_MeasuredValueMc::CDcmSR_MeasuredValueMc()
{
    Reset();
}

CDcmSR_MeasuredValueMc::~CDcmSR_MeasuredValueMc() = default;

void CDcmSR_MeasuredValueMc::Reset()
{
    // The tag is set again after clearing, so a later WriteSequence writes (0040,08EA).
    m_units.DeleteAll();
    m_units.SetTag(kGroup, kUnits);
    m_numericValue = 0.0;
}

HRESULT CDcmSR_MeasuredValueMc::ReadDataset(const Dicom::DicomObjects::CDcmObj_ItemList* dataset)
{
    if (!dataset)
        return E_INVALIDARG;
    // One position is shared by both finds, units first and then the number.
    POSITION position = nullptr;
    if (const CDcmObj_Item* units = dataset->Find(kGroup, kUnits, position))
        m_units.ReadSequence(units);
    if (const CDcmObj_Item* number = dataset->Find(kGroup, kNumericValue, position))
        m_numericValue = ParseNumber(GetAttributeText(*number));
    return S_OK;
}

HRESULT CDcmSR_MeasuredValueMc::WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const
{
    if (!dataset)
        return E_INVALIDARG;
    if (!append)
        dataset->RemoveAll();
    // The units item is always appended, even when m_units holds no code.
    CDcmObj_Item* units = dataset->AddNew();
    if (FAILED(m_units.WriteSequence(units)))
        return E_FAIL;
    // The number always follows the units, whatever m_numericValue holds, including 0.0 after
    // Reset.
    AppendTextAttribute(*dataset, kGroup, kNumericValue, Dicom::DicomObjects::DCMOBJ_VR_DS,
                        FormatExactDecimalString(m_numericValue));
    return S_OK;
}

}  // namespace Dicom::DicomSR
