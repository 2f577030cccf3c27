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
    row.kind = item.GetGroup() == 0x0002                                ? CHeaderRow::FileMetaElement
               : item.GetVR() == Dicom::DicomObjects::DCMOBJ_VR_SQ ? CHeaderRow::SequenceElement
                                                                        : CHeaderRow::Element;
    row.depth = depth;
    row.group = Hex4(item.GetGroup());
    row.element = Hex4(item.GetElement());
    row.vr = CDcmObj_Item::GetVRName(item.GetVR());
    row.length = LengthText(item);
    row.name = item.GetName();
    CString value;
    item.FormatValue(value, HeaderDump::kMaxValueCharacters);
    row.value = value.str();
    return row;
}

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

HRESULT HeaderDump::DumpItems(std::deque<CHeaderRow>& rows, const CDcmObj_ItemList* list, unsigned int depth)
{
    if (!list)
        return E_INVALIDARG;
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list->GetFirst(position); item; item = list->GetNext(position)) {
        rows.push_back(ElementRow(*item, depth));
        if (item->GetSqItemCount() == 0)
            continue;
        POSITION itemPosition = nullptr;
        for (const CDcmObj_SqItem* sqItem = item->GetFirstSqItem(itemPosition); sqItem;
             sqItem = item->GetNextSqItem(itemPosition)) {
            rows.push_back(DelimiterRow(CHeaderRow::ItemStart, depth + 1));
            const HRESULT result = DumpItems(rows, sqItem, depth + 1);
            if (FAILED(result))
                return result;
            rows.push_back(DelimiterRow(CHeaderRow::ItemEnd, depth + 1));
        }
        rows.push_back(DelimiterRow(CHeaderRow::SequenceEnd, depth + 1));
    }
    return S_OK;
}

}  // namespace ViewManagement
