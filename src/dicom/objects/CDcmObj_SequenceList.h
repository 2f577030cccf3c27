// CDcmObj_SequenceList: an owning list of items that are read from and written to the sequence items
// of one sequence attribute. The lists built on it say which attribute that is.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "platform/CString.h"
#include "platform/CTypedPtrList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

namespace Dicom::DicomObjects {

// T offers a default constructor, a virtual destructor, ReadDataset(const CDcmObj_ItemList*),
// WriteDataset(CDcmObj_ItemList*, BOOL bAppend) and GetText(CString&).
template <class T>
class CDcmObj_SequenceList : public CTypedPtrList<T> {
public:
    CDcmObj_SequenceList() = default;
    ~CDcmObj_SequenceList() override = default;

    // Deletes every item.
    HRESULT DeleteAll()
    {
        CTypedPtrList<T>::DeleteAll();
        return S_OK;
    }

    int GetItemCount() const { return this->GetCount(); }
    // The item at a zero-based index; null outside 0 to count - 1.
    T* GetAt(int index) const { return this->GetAtIndex(index); }

    // Deletes exactly this item; E_FAIL when it is not in the list.
    HRESULT Remove(T* item) { return this->RemoveObject(item) ? S_OK : E_FAIL; }

    // One new item per sequence item, read from that item's elements; the element's tag is not examined.
    // E_INVALIDARG, list unchanged, for a null element.
    HRESULT ReadSequence(const CDcmObj_Item* element)
    {
        if (!element)
            return E_INVALIDARG;
        CTypedPtrList<T>::DeleteAll();
        POSITION position = nullptr;
        for (const CDcmObj_SqItem* sqItem = element->GetFirstSqItem(position); sqItem;
             sqItem = element->GetNextSqItem(position))
            this->AddNew()->ReadDataset(sqItem);
        return S_OK;
    }

    // The items' texts joined by "\n".
    HRESULT GetText(CString& text) const
    {
        text.Empty();
        for (POSITION position = this->GetHeadPosition(); position;) {
            CString itemText;
            this->GetNext(position)->GetText(itemText);
            if (!text.IsEmpty())
                text += "\n";
            text += itemText;
        }
        return S_OK;
    }

protected:
    // Sets a newly appended element to the sequence (group, number): length 0 when the list is empty,
    // else undefined length with one sequence item per list item. E_FAIL, element unchanged, when it
    // already holds sequence items.
    HRESULT WriteSequenceAs(CDcmObj_Item* element, WORD group, WORD number) const
    {
        if (!element)
            return E_INVALIDARG;
        if (element->GetSqItemCount() > 0)
            return E_FAIL;
        if (this->IsEmpty()) {
            element->Set(group, number, DCMOBJ_VR_SQ, 0, nullptr);
            return S_OK;
        }
        element->Set(group, number, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
        for (POSITION position = this->GetHeadPosition(); position;)
            this->GetNext(position)->WriteDataset(element->AddSqItem(), FALSE);
        return S_OK;
    }
};

}  // namespace Dicom::DicomObjects
