// CDcmSR_ContainerMc: reading and writing the value of a CONTAINER content item.
#include "dicom/sr/content/CDcmSR_ContainerMc.h"

#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/sr/content/DcmSRContentFields.h"
#include "platform/CLocaleScan.h"

namespace Dicom::DicomSR {

using Dicom::DicomObjects::CDcmObj_SqItem;
using Dicom::DicomObjects::DCMOBJ_VR_CS;

namespace {

// The attributes are (0040,A050), (0040,A504), (0040,DB00) inside the sequence item, and
// (0008,0105).
constexpr WORD kGroup = 0x0040;
constexpr WORD kContinuityOfContent = 0xA050;
constexpr WORD kContentTemplateSequence = 0xA504;
constexpr WORD kTemplateIdentifier = 0xDB00;
constexpr WORD kMappingResourceGroup = 0x0008;
constexpr WORD kMappingResource = 0x0105;

int ParseContinuity(const CString& text)
{
    // The match is exact and untrimmed, so "SEPARATE " with a trailing space gives
    // kOtherContinuity.
    if (text == "CONTINUOUS")
        return CDcmSR_ContainerMc::kContinuous;
    if (text == "SEPARATE")
        return CDcmSR_ContainerMc::kSeparate;
    return CDcmSR_ContainerMc::kOtherContinuity;
}

// The identifier in the first item of the sequence: one "%d" field that is 0 or more and fits an int.
int ParseTemplateId(const CDcmObj_Item& sequence)
{
    // Only the first sequence item is read. An empty sequence gives kNoTemplate.
    POSITION itemPosition = nullptr;
    const CDcmObj_SqItem* item = sequence.GetFirstSqItem(itemPosition);
    if (!item)
        return CDcmSR_ContainerMc::kNoTemplate;
    POSITION position = nullptr;
    const CDcmObj_Item* identifier = item->Find(kGroup, kTemplateIdentifier, position);
    if (!identifier)
        return CDcmSR_ContainerMc::kNoTemplate;
    int value = 0;
    const CString text = GetAttributeText(*identifier);
    // Rejecting negatives keeps a read value such as "-1" from passing for kNoTemplate.
    if (!ScanDecimalInt(text.GetString(), &value) || value < 0)
        return CDcmSR_ContainerMc::kNoTemplate;
    return value;
}

}  // namespace

CDcmSR_ContainerMc::CDcmSR_ContainerMc()
{
    Reset();
}

CDcmSR_ContainerMc::~CDcmSR_ContainerMc() = default;

void CDcmSR_ContainerMc::Reset()
{
    m_continuity = kSeparate;
    m_templateId = kNoTemplate;
}

HRESULT CDcmSR_ContainerMc::ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract)
{
    POSITION position = nullptr;
    // Starts a fresh search position at the start of the data set.
    return ReadDataset(dataset, extract, position);
}

HRESULT CDcmSR_ContainerMc::ReadDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int extract,
                                        POSITION& position)
{
    if (!dataset)
        return E_INVALIDARG;
    {
        // Scoped so that an extracted continuity element is deleted before the sequence lookup.
        // Both lookups share position, so continuity is looked up first. An absent continuity
        // keeps the current m_continuity.
        const DcmSRAttributeLookup continuity(*dataset, kGroup, kContinuityOfContent, position, extract);
        if (continuity)
            m_continuity = ParseContinuity(GetAttributeText(*continuity.Get()));
    }
    // Unlike continuity, the template is cleared on every read, so a data set without (0040,A504)
    // yields kNoTemplate.
    m_templateId = kNoTemplate;
    const DcmSRAttributeLookup sequence(*dataset, kGroup, kContentTemplateSequence, position, extract);
    if (sequence)
        m_templateId = ParseTemplateId(*sequence.Get());
    return S_OK;
}

HRESULT CDcmSR_ContainerMc::WriteDataset(Dicom::DicomObjects::CDcmObj_ItemList* dataset, int append) const
{
    if (!dataset)
        return E_INVALIDARG;
    if (!append)
        dataset->RemoveAll();
    // kOtherContinuity, or any value other than the two known ones, is written as an empty text.
    const char* continuity = m_continuity == kSeparate ? "SEPARATE" : m_continuity == kContinuous ? "CONTINUOUS" : "";
    AppendTextAttribute(*dataset, kGroup, kContinuityOfContent, DCMOBJ_VR_CS, continuity);
    if (m_templateId == kNoTemplate)
        return S_OK;
    CDcmObj_Item* sequence = dataset->AddNew();
    // A sequence of undefined length with one item holding "DCMR" and the identifier as decimal
    // text; for example, 10001 is written as "10001".
    sequence->Set(kGroup, kContentTemplateSequence, Dicom::DicomObjects::DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength,
                  nullptr);
    CDcmObj_SqItem* item = sequence->AddSqItem();
    AppendTextAttribute(*item, kMappingResourceGroup, kMappingResource, DCMOBJ_VR_CS, "DCMR");
    CString identifier;
    identifier.Format("%d", m_templateId);
    AppendTextAttribute(*item, kGroup, kTemplateIdentifier, DCMOBJ_VR_CS, identifier);
    return S_OK;
}

}  // namespace Dicom::DicomSR
