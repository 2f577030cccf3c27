// CDcmObj_MacroList: an owning list of macro items bound to the tag of the sequence attribute they live in.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DCMR_CODEDEF.h"
#include "platform/CString.h"
#include "platform/CTypedPtrList.h"
#include "platform/WinTypes.h"

#include <memory>

namespace Dicom::DicomObjects {

// An item type that can be set from the four strings of a code (the Code Sequence macro).
template <class T>
concept DcmObjCodeItem = requires(T& item, const char* text) { item.Set(text, text, text, text); };

// T offers a default constructor, a virtual destructor, ReadDataset(const CDcmObj_ItemList*),
// WriteDataset(CDcmObj_ItemList*, BOOL bAppend) and GetText(CString&); copies of the list need
// T's copy constructor.
template <class T>
class CDcmObj_MacroList : public CTypedPtrList<T> {
public:
    CDcmObj_MacroList() = default;
    CDcmObj_MacroList(const CDcmObj_MacroList& other) : CTypedPtrList<T>() { CopyFrom(other); }
    CDcmObj_MacroList& operator=(const CDcmObj_MacroList& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    ~CDcmObj_MacroList() override = default;

    WORD GetGroup() const { return group_; }
    WORD GetElement() const { return element_; }
    void SetTag(WORD group, WORD element)
    {
        group_ = group;
        element_ = element;
    }

    // Tag (0,0) and no items.
    void Reset()
    {
        SetTag(0, 0);
        CTypedPtrList<T>::DeleteAll();
    }
    // Deletes every item; the tag stays.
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

    // Takes the element's tag and one new item per sequence item, read from that item's elements.
    HRESULT ReadSequence(const CDcmObj_Item* element)
    {
        if (!element)
            return E_INVALIDARG;
        SetTag(element->GetGroup(), element->GetElement());
        CTypedPtrList<T>::DeleteAll();
        POSITION position = nullptr;
        for (const CDcmObj_SqItem* sqItem = element->GetFirstSqItem(position); sqItem;
             sqItem = element->GetNextSqItem(position))
            this->AddNew()->ReadDataset(sqItem);
        return S_OK;
    }

    // Sets a newly appended element to the list's tag as a sequence: length 0 when the list is
    // empty, else undefined length with one sequence item per list item. E_FAIL, element
    // unchanged, when it already holds sequence items.
    HRESULT WriteSequence(CDcmObj_Item* element) const
    {
        if (!element)
            return E_INVALIDARG;
        if (element->GetSqItemCount() > 0)
            return E_FAIL;
        if (this->IsEmpty()) {
            element->Set(group_, element_, DCMOBJ_VR_SQ, 0, nullptr);
            return S_OK;
        }
        element->Set(group_, element_, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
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

    // One code set from four strings; E_FAIL and an empty list when the item refuses them.
    HRESULT SetSingle(const char* value, const char* meaning, const char* designator, const char* version)
        requires DcmObjCodeItem<T>
    {
        CTypedPtrList<T>::DeleteAll();
        if (FAILED(this->AddNew()->Set(value, meaning, designator, version))) {
            CTypedPtrList<T>::DeleteAll();
            return E_FAIL;
        }
        return S_OK;
    }

    HRESULT SetSingleFromRow(const DCMR_CODEDEF* row)
        requires DcmObjCodeItem<T>
    {
        if (!row)
            return E_INVALIDARG;
        return SetSingle(row->codeValue, row->codeMeaning, row->codingSchemeDesignator, row->codingSchemeVersion);
    }

private:
    void CopyFrom(const CDcmObj_MacroList& other)
    {
        SetTag(other.group_, other.element_);
        CTypedPtrList<T>::DeleteAll();
        for (POSITION position = other.GetHeadPosition(); position;)
            this->AddTail(std::make_unique<T>(*other.GetNext(position)));
    }

    WORD group_ = 0;
    WORD element_ = 0;
};

}  // namespace Dicom::DicomObjects
