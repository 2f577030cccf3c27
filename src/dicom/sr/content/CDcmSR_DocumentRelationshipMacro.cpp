// CDcmSR_DocumentRelationshipMacro: reading and writing the relationship part and the content tree below it.
#include "dicom/sr/content/CDcmSR_DocumentRelationshipMacro.h"

#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"
#include "dicom/sr/content/DcmSRContentFields.h"
#include "platform/CLocaleScan.h"

#include <memory>
#include <vector>

namespace Dicom::DicomSR {

using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::CDcmObj_SqItem;

namespace {

constexpr WORD kGroup = 0x0040;
constexpr WORD kRelationshipType = 0xA010;
constexpr WORD kObservationDateTime = 0xA032;
constexpr WORD kContentSequence = 0xA730;
constexpr WORD kReferencedContentItemIdentifier = 0xDB73;
constexpr UINT kIdentifierSize = 4;  // each value of (0040,DB73) is a UL

}  // namespace

CDcmSR_DocumentRelationshipMacro::CDcmSR_DocumentRelationshipMacro()
{
    Reset();
}

CDcmSR_DocumentRelationshipMacro::~CDcmSR_DocumentRelationshipMacro() = default;

bool CDcmSR_DocumentRelationshipMacro::HoldsReferencedContentItem(const CDcmObj_ItemList& dataset)
{
    POSITION position = nullptr;
    // Answers true only when (0040,DB73) has a value, a defined length and at least four bytes,
    // which is enough for one identifier; a shorter or empty value counts as absent.
    const CDcmObj_Item* identifiers = dataset.Find(kGroup, kReferencedContentItemIdentifier, position);
    return identifiers && identifiers->GetValue() && identifiers->GetLength() != CDcmObj_Item::kUndefinedLength &&
           identifiers->GetLength() >= kIdentifierSize;
}

void CDcmSR_DocumentRelationshipMacro::Reset()
{
    m_relationshipType = DCMSR_RELATIONSHIP_NONE;
    m_observationDateTime = NullDateTime();
    m_referencedContentItems.RemoveAll();
    m_children.DeleteAll();
}

HRESULT CDcmSR_DocumentRelationshipMacro::ReadDataset(CDcmObj_ItemList* dataset, int extract, int depth)
{
    if (!dataset)
        return E_INVALIDARG;
    // The same position is handed to each lookup in turn, in this order: relationship type,
    // observation date time, Content Sequence, then identifiers.
    POSITION position = nullptr;
    // Only an unparsable relationship term or a failing child aborts the read; a bad date time or
    // a missing identifier list is silently left null or empty.
    if (FAILED(ReadRelationshipType(*dataset, extract, position)))
        return E_FAIL;
    ReadObservationDateTime(*dataset, extract, position);
    if (FAILED(ReadChildren(*dataset, extract, position, depth)))
        return E_FAIL;
    ReadReferencedContentItems(*dataset, extract, position);
    return S_OK;
}

HRESULT CDcmSR_DocumentRelationshipMacro::ReadRelationshipType(CDcmObj_ItemList& dataset, int extract,
                                                               POSITION& position)
{
    const DcmSRAttributeLookup type(dataset, kGroup, kRelationshipType, position, extract);
    // An absent or zero-length Relationship Type is not an error; it reads as no relationship.
    if (!type || type->GetLength() == 0) {
        m_relationshipType = DCMSR_RELATIONSHIP_NONE;
        return S_OK;
    }
    // The text is trimmed before it is matched, so a padded term still parses; a term that matches
    // nothing gives E_FAIL.
    return ParseRelationshipTerm(GetTrimmedAttributeText(*type.Get()), m_relationshipType) ? S_OK : E_FAIL;
}

void CDcmSR_DocumentRelationshipMacro::ReadObservationDateTime(CDcmObj_ItemList& dataset, int extract,
                                                               POSITION& position)
{
    // The value is nulled first, so every early return below leaves a null date time rather than
    // the one from an earlier read.
    m_observationDateTime = NullDateTime();
    const DcmSRAttributeLookup value(dataset, kGroup, kObservationDateTime, position, extract);
    if (!value)
        return;
    const CString text = GetAttributeText(*value.Get());
    int f[6] = {};
    // All six fields must scan. A date-only value of eight digits yields three fields and stays
    // null. Digits after the fourteenth, such as fractional seconds or an offset, are ignored.
    if (ScanCLocale(text.GetString(), "%04d%02d%02d%02d%02d%02d", &f[0], &f[1], &f[2], &f[3], &f[4], &f[5]) != 6)
        return;
    COleDateTime scanned;
    // SetDateTime returns 0 on success; out-of-range fields such as month 13 leave the null value
    // in place.
    if (scanned.SetDateTime(f[0], f[1], f[2], f[3], f[4], f[5]) == 0)
        m_observationDateTime = scanned;
}

HRESULT CDcmSR_DocumentRelationshipMacro::ReadChildren(CDcmObj_ItemList& dataset, int extract, POSITION& position,
                                                       int depth)
{
    // Old children are deleted even when the data set has no Content Sequence, so a re-read never
    // keeps stale children.
    m_children.DeleteAll();
    const DcmSRAttributeLookup sequence(dataset, kGroup, kContentSequence, position, extract);
    if (!sequence || sequence->GetSqItemCount() == 0)
        return S_OK;
    // Depth is checked only when there are children to read, so an item at kMaxContentDepth may
    // still be a leaf; a root at depth 0 can have descendants down to depth 64.
    if (depth >= kMaxContentDepth)
        return E_FAIL;
    POSITION itemPosition = nullptr;
    for (CDcmObj_SqItem* item = sequence->GetFirstSqItem(itemPosition); item;
         item = sequence->GetNextSqItem(itemPosition)) {
        auto child = std::make_unique<CDcmSR_modSRContentItem>();
        // Children are read with extract 0, so their attributes stay in the sequence item. On
        // failure the children already appended stay in m_children.
        if (FAILED(child->ReadDataset(item, 0, depth + 1)))
            return E_FAIL;
        m_children.AddTail(std::move(child));
    }
    return S_OK;
}

void CDcmSR_DocumentRelationshipMacro::ReadReferencedContentItems(CDcmObj_ItemList& dataset, int extract,
                                                                  POSITION& position)
{
    m_referencedContentItems.RemoveAll();
    const DcmSRAttributeLookup identifiers(dataset, kGroup, kReferencedContentItemIdentifier, position, extract);
    // A null value or an undefined length leaves the list empty.
    if (!identifiers || !identifiers->GetValue() || identifiers->GetLength() == CDcmObj_Item::kUndefinedLength)
        return;
    const BYTE* value = identifiers->GetValue();
    // Any trailing partial identifier is dropped; a length of 10 gives 10 / 4 = 2 identifiers.
    const UINT count = identifiers->GetLength() / kIdentifierSize;
    for (UINT i = 0; i < count; ++i) {
        const BYTE* bytes = value + kIdentifierSize * i;
        // Each identifier is assembled little-endian: the bytes 02 01 00 00 give 0x102 = 258.
        m_referencedContentItems.AddTail(static_cast<UINT>(bytes[0]) | static_cast<UINT>(bytes[1]) << 8 |
                                         static_cast<UINT>(bytes[2]) << 16 | static_cast<UINT>(bytes[3]) << 24);
    }
}

HRESULT CDcmSR_DocumentRelationshipMacro::WriteDataset(CDcmObj_ItemList* dataset, int append) const
{
    if (!dataset)
        return E_INVALIDARG;
    // Without append, the data set is emptied so it holds only what this macro writes.
    if (!append)
        dataset->RemoveAll();
    // A relationship type with no term, such as none, is simply not written.
    if (const char* term = GetRelationshipTerm(m_relationshipType))
        AppendTextAttribute(*dataset, kGroup, kRelationshipType, Dicom::DicomObjects::DCMOBJ_VR_CS, term);
    // The 14-digit format matches the pattern ReadObservationDateTime scans, so a written value
    // reads back unchanged to the second.
    if (IsPresentDateTime(m_observationDateTime))
        AppendTextAttribute(*dataset, kGroup, kObservationDateTime, Dicom::DicomObjects::DCMOBJ_VR_DT,
                            m_observationDateTime.Format("%Y%m%d%H%M%S"));
    // The attributes are appended in the same order that ReadDataset looks them up.
    if (FAILED(WriteChildren(*dataset)))
        return E_FAIL;
    WriteReferencedContentItems(*dataset);
    return S_OK;
}

HRESULT CDcmSR_DocumentRelationshipMacro::WriteChildren(CDcmObj_ItemList& dataset) const
{
    if (m_children.IsEmpty())
        return S_OK;
    // Without children, no Content Sequence is written at all, not even an empty one.
    CDcmObj_Item* sequence = dataset.AddNew();
    sequence->Set(kGroup, kContentSequence, Dicom::DicomObjects::DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength,
                  nullptr);
    for (POSITION position = m_children.GetHeadPosition(); position;) {
        // Each child is written into a fresh sequence item without append. If one fails, the
        // sequence stays in the data set holding the items written before it.
        if (FAILED(m_children.GetNext(position)->WriteDataset(sequence->AddSqItem(), 0)))
            return E_FAIL;
    }
    return S_OK;
}

void CDcmSR_DocumentRelationshipMacro::WriteReferencedContentItems(CDcmObj_ItemList& dataset) const
{
    if (m_referencedContentItems.IsEmpty())
        return;
    // This mirrors the read: four little-endian bytes per identifier, so 258 becomes 02 01 00 00
    // and the total length is 4 × count.
    std::vector<BYTE> bytes;
    for (POSITION position = m_referencedContentItems.GetHeadPosition(); position;) {
        const UINT id = m_referencedContentItems.GetNext(position);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<BYTE>(id >> shift));
    }
    dataset.AddNew()->Set(kGroup, kReferencedContentItemIdentifier, Dicom::DicomObjects::DCMOBJ_VR_UL,
                          static_cast<UINT>(bytes.size()), bytes.data());
}

}  // namespace Dicom::DicomSR
