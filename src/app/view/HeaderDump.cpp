// HeaderDump: one row per element in list order, items framed by start and end rows, depth by nesting.
#include "app/view/HeaderDump.h"

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "platform/CString.h"

namespace ViewManagement {

namespace {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::CDcmObj_SqItem;

std::string Hex4(WORD number)
{
    CString text;
    text.Format("%0.4X", number);
    return text.str();
}

// Group 0002 is tested before the VR, so a sequence in that group still counts as a file meta
// element.
int ElementKind(const CDcmObj_Item& item)
{
    if (item.GetGroup() == 0x0002)
        return CHeaderRow::FileMetaElement;
    return item.GetVR() == Dicom::DicomObjects::DCMOBJ_VR_SQ ? CHeaderRow::SequenceElement : CHeaderRow::Element;
}

// A sequence's length comes from whether it has items, not from its stored length: with items it
// shows "Undef", which matches the delimiter rows that IndexItems puts around them; without items
// it shows "0". Any other element prints its length in decimal, or "Undef" for the
// undefined-length marker.
std::string LengthText(const CDcmObj_Item& item)
{
    if (item.GetVR() == Dicom::DicomObjects::DCMOBJ_VR_SQ)
        return item.GetSqItemCount() > 0 ? "Undef" : "0";
    if (item.GetLength() == CDcmObj_Item::kUndefinedLength)
        return "Undef";
    CString text;
    text.Format("%d", item.GetLength());
    return text.str();
}

CHeaderRow ElementRow(const CDcmObj_Item& item, unsigned int depth)
{
    CHeaderRow row;
    row.kind = ElementKind(item);
    row.depth = depth;
    row.group = Hex4(item.GetGroup());
    row.element = Hex4(item.GetElement());
    row.vr = CDcmObj_Item::GetVRName(item.GetVR());
    row.length = LengthText(item);
    row.name = item.GetName();
    CString value;
    // The row's kind is worked out again from the element itself, so the kind stored in an Entry
    // is used only for delimiter rows.
    item.FormatValue(value, HeaderDump::kMaxValueCharacters);
    row.value = value.str();
    return row;
}

// Only ItemStart and ItemEnd have their own texts; every other kind yields the sequence's end row.
// The item's start row says "Undef", like the sequence row above it.
CHeaderRow DelimiterRow(int kind, unsigned int depth)
{
    CHeaderRow row;
    row.kind = kind;
    row.depth = depth;
    row.group = "FFFE";
    switch (kind) {
    case CHeaderRow::ItemStart:
        row.element = "E000";
        row.length = "Undef";
        row.name = "Start Item Delimiter";
        break;
    case CHeaderRow::ItemEnd:
        row.element = "E00D";
        row.length = "0";
        row.name = "End Item Delimiter";
        break;
    default:
        row.element = "E0DD";
        row.length = "0";
        row.name = "End Sequence Delimiter";
        break;
    }
    return row;
}

}  // namespace

// Every entry is formatted, even when indexing failed. On failure the rows gathered up to that
// point are still appended, and the error code is returned with them.
HRESULT HeaderDump::DumpItems(std::deque<CHeaderRow>& rows, const CDcmObj_ItemList* list, unsigned int depth)
{
    std::deque<Entry> entries;
    const HRESULT indexed = IndexItems(entries, list, depth);
    for (const Entry& entry : entries)
        rows.push_back(FormatRow(entry));
    return indexed;
}

// Depth-first, in list order. Example: a depth-0 sequence with two items of one element each gives
// SQ(0), Start(1), elem(1), End(1), Start(1), elem(1), End(1), SeqEnd(1). A sequence with no items
// adds no delimiter rows.
HRESULT HeaderDump::IndexItems(std::deque<Entry>& entries, const CDcmObj_ItemList* list, unsigned int depth)
{
    if (!list)
        return E_INVALIDARG;
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list->GetFirst(position); item; item = list->GetNext(position)) {
        entries.push_back({item, depth, ElementKind(*item)});
        if (item->GetSqItemCount() == 0)
            continue;
        POSITION itemPosition = nullptr;
        for (const CDcmObj_SqItem* sqItem = item->GetFirstSqItem(itemPosition); sqItem;
             sqItem = item->GetNextSqItem(itemPosition)) {
            entries.push_back({nullptr, depth + 1, CHeaderRow::ItemStart});
            const HRESULT result = IndexItems(entries, sqItem, depth + 1);
            // A failure in a nested item returns at once. The entries already pushed stay, and
            // that item's end row and the sequence's end row are not added.
            if (FAILED(result))
                return result;
            entries.push_back({nullptr, depth + 1, CHeaderRow::ItemEnd});
        }
        entries.push_back({nullptr, depth + 1, CHeaderRow::SequenceEnd});
    }
    return S_OK;
}

// A null item alone makes a row a delimiter row.
CHeaderRow HeaderDump::FormatRow(const Entry& entry)
{
    return entry.item ? ElementRow(*entry.item, entry.depth) : DelimiterRow(entry.kind, entry.depth);
}

}  // namespace ViewManagement
