// CDcmObj_MacroList: an owning list of macro items bound to the tag of the sequence attribute they live in.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SequenceList.h"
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
class CDcmObj_MacroList : public CDcmObj_SequenceList<T> {
public:
    CDcmObj_MacroList() = default;
    CDcmObj_MacroList(const CDcmObj_MacroList& other) : CDcmObj_SequenceList<T>() { CopyFrom(other); }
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

    // Takes the element's tag and one new item per sequence item, read from that item's elements.
    HRESULT ReadSequence(const CDcmObj_Item* element)
    {
        if (!element)
            return E_INVALIDARG;
        SetTag(element->GetGroup(), element->GetElement());
        return CDcmObj_SequenceList<T>::ReadSequence(element);
    }

    // Sets a newly appended element to the list's tag as a sequence (see WriteSequenceAs).
    HRESULT WriteSequence(CDcmObj_Item* element) const { return this->WriteSequenceAs(element, group_, element_); }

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
