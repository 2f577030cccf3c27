// Small builders and readers of data sets shared by the module tests.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <string>
#include <utility>
#include <vector>

namespace Dicom::DicomSR::Testing {

using namespace DicomObjects;
using Tag = std::pair<WORD, WORD>;

inline void AddText(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const std::string& text)
{
    // The value is the string's bytes with its size as length and no terminator, so an empty
    // string adds an element of length zero.
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(text.size()), text.data());
}

inline void AddBytes(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr,
                     const std::vector<unsigned char>& bytes)
{
    // The same as AddText for raw bytes, which may contain zeros.
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(bytes.size()), bytes.data());
}

// A sequence element of undefined length with one item per code (value, designator, meaning).
inline CDcmObj_Item* AddCodeSequence(CDcmObj_ItemList& list, WORD group, WORD element,
                                     const std::vector<std::string>& values)
{
    CDcmObj_Item* sequence = list.AddNew();
    // kUndefinedLength with a null value makes an empty sequence element; its items are added
    // afterwards, one per entry of values.
    sequence->Set(group, element, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    for (const std::string& value : values) {
        DicomObjects::CDcmObj_SqItem* item = sequence->AddSqItem();
        // Each item gets tags (0008,0100), (0008,0102) fixed at "DCM" and (0008,0104) built from
        // the value, e.g. "113701" gives "Meaning 113701".
        AddText(*item, 0x0008, 0x0100, DCMOBJ_VR_SH, value);
        AddText(*item, 0x0008, 0x0102, DCMOBJ_VR_SH, "DCM");
        AddText(*item, 0x0008, 0x0104, DCMOBJ_VR_LO, "Meaning " + value);
    }
    return sequence;
}

inline std::vector<Tag> Tags(const CDcmObj_ItemList& list)
{
    std::vector<Tag> tags;
    POSITION position = nullptr;
    // GetFirst starts the cursor and the loop ends when GetNext returns null, so the tags come in
    // list order and tests can check sorting.
    for (const CDcmObj_Item* item = list.GetFirst(position); item; item = list.GetNext(position))
        tags.emplace_back(item->GetGroup(), item->GetElement());
    return tags;
}

inline const CDcmObj_Item* FindTag(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    // Find is given a fresh cursor each time; a null result means the element is absent, which Has
    // relies on.
    return list.Find(group, element, position);
}

inline bool Has(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    return FindTag(list, group, element) != nullptr;
}

// The value's bytes; empty for an absent element.
inline std::string ValueOf(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    const CDcmObj_Item* item = FindTag(list, group, element);
    if (!item || !item->GetValue())
        return {};
    // The length comes from the element, not from a terminator, so values holding zero bytes such
    // as "\x00\x01" compare exactly.
    return std::string(reinterpret_cast<const char*>(item->GetValue()), item->GetLength());
}

// The value length of an element that must be present.
inline UINT LengthOf(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    const CDcmObj_Item* item = FindTag(list, group, element);
    // An absent element gives the fixed sentinel 0xDEADBEEF rather than 0, so a check for an empty
    // value fails when the element is missing instead of passing.
    return item ? item->GetLength() : 0xDEADBEEF;
}

}  // namespace Dicom::DicomSR::Testing
