// CDcmSR_SqItemList: an owning list of sequence items written under the sequence fixed by the item type.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "platform/CString.h"
#include "platform/CTypedPtrList.h"
#include "platform/Position.h"
#include "platform/WinTypes.h"

#include <memory>

namespace Dicom::DicomSR {

// T offers a constructor that leaves it reset, a virtual destructor, ReadDataset(const CDcmObj_ItemList*),
// WriteDataset(CDcmObj_ItemList*, BOOL bAppend), GetText(CString&), and the tag of its sequence
// as kSequenceGroup and kSequenceElement.
template <class T>
class CDcmSR_SqItemList : public CTypedPtrList<T> {
public:
    CDcmSR_SqItemList() = default;
    ~CDcmSR_SqItemList() override = default;

    // Deletes every item.
    void Reset() { CTypedPtrList<T>::DeleteAll(); }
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
    HRESULT ReadSequence(const Dicom::DicomObjects::CDcmObj_Item* element)
    {
        if (!element)
            return E_INVALIDARG;
        CTypedPtrList<T>::DeleteAll();
        POSITION position = nullptr;
        for (const Dicom::DicomObjects::CDcmObj_SqItem* sqItem = element->GetFirstSqItem(position); sqItem;
             sqItem = element->GetNextSqItem(position))
            this->AddNew()->ReadDataset(sqItem);
        return S_OK;
    }

    // Sets a newly appended element to the item type's sequence: length 0 when the list is empty,
    // else undefined length with one sequence item per list item. E_FAIL, element unchanged, when
    // it already holds sequence items.
    HRESULT WriteSequence(Dicom::DicomObjects::CDcmObj_Item* element) const
    {
        using Dicom::DicomObjects::CDcmObj_Item;
        using Dicom::DicomObjects::DCMOBJ_VR_SQ;
        if (!element)
            return E_INVALIDARG;
        if (element->GetSqItemCount() > 0)
            return E_FAIL;
        if (this->IsEmpty()) {
            element->Set(T::kSequenceGroup, T::kSequenceElement, DCMOBJ_VR_SQ, 0, nullptr);
            return S_OK;
        }
        element->Set(T::kSequenceGroup, T::kSequenceElement, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
        for (POSITION position = this->GetHeadPosition(); position;)
            this->GetNext(position)->WriteDataset(element->AddSqItem(), FALSE);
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
};

}  // namespace Dicom::DicomSR
