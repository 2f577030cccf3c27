// CDcmObj_ItemList: ownership, the resuming tag search, extraction and the stable tag sort.
#include "dicom/objects/CDcmObj_ItemList.h"

#include "dicom/objects/CDcmObj_SqItem.h"

namespace Dicom::DicomObjects {

namespace {

// Compares the group first and the element only on equal groups, both as unsigned WORDs:
// (0008,1150) sorts before (0010,0010) because 0x0008 < 0x0010, whatever the elements are.
bool TagLess(const CDcmObj_Item& a, const CDcmObj_Item& b)
{
    if (a.GetGroup() != b.GetGroup())
        return a.GetGroup() < b.GetGroup();
    return a.GetElement() < b.GetElement();
}

}  // namespace

CDcmObj_ItemList::~CDcmObj_ItemList() = default;

HRESULT CDcmObj_ItemList::RemoveAll()
{
    DeleteAll();
    return S_OK;
}

HRESULT CDcmObj_ItemList::Clear()
{
    return RemoveAll();
}

CDcmObj_Item* CDcmObj_ItemList::GetFirst(POSITION& position) const
{
    position = GetHeadPosition();
    return GetNext(position);
}

POSITION CDcmObj_ItemList::FindNode(WORD group, WORD element, POSITION& position) const
{
    // An empty list also clears the caller's position, so a position left over from an earlier
    // search is not kept.
    if (IsEmpty()) {
        position = nullptr;
        return nullptr;
    }
    // A null position restarts at the head. Because a miss ends with position null, a search after
    // a miss begins again at the head.
    if (!position)
        position = GetHeadPosition();
    while (position) {
        // The node is saved before GetNext, because GetNext moves position past the element being
        // tested and a hit must return that element's own node.
        const POSITION node = position;
        const CDcmObj_Item* item = GetNext(position);
        if (item->GetGroup() == group && item->GetElement() == element)
            return node;
    }
    return nullptr;
}

CDcmObj_Item* CDcmObj_ItemList::Find(WORD group, WORD element, POSITION& position) const
{
    return GetAt(FindNode(group, element, position));
}

std::unique_ptr<CDcmObj_Item> CDcmObj_ItemList::Extract(WORD group, WORD element, POSITION& position)
{
    // After a hit, position already holds the node after the one detached, so the caller can keep
    // searching from where the extracted element was.
    const POSITION node = FindNode(group, element, position);
    return node ? Detach(node) : nullptr;
}

HRESULT CDcmObj_ItemList::Sort()
{
    // The sort is stable, so elements with the same tag keep their relative order.
    StableSortObjects(TagLess);

    HRESULT result = S_OK;
    // Each element's sequence items are sorted as well. A failure in one item sets E_FAIL but the
    // loop goes on, so every other item is still sorted.
    for (POSITION position = GetHeadPosition(); position;) {
        const CDcmObj_Item* item = GetNext(position);
        POSITION itemPosition = nullptr;
        for (CDcmObj_SqItem* sqItem = item->GetFirstSqItem(itemPosition); sqItem;
             sqItem = item->GetNextSqItem(itemPosition)) {
            if (FAILED(sqItem->Sort()))
                result = E_FAIL;
        }
    }
    return result;
}

}  // namespace Dicom::DicomObjects
