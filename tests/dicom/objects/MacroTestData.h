// Small builders and readers of element lists shared by the macro tests.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <string>
#include <utility>
#include <vector>

namespace Dicom::DicomObjects::Testing {

using Tag = std::pair<WORD, WORD>;

// Appends one element whose length is the string's byte count, so an empty string yields a
// zero-length element.
inline void AddText(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const std::string& text)
{
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(text.size()), text.data());
}

// A code item's elements: value, designator, optional version, meaning.
inline void AddCode(CDcmObj_ItemList& list, const std::string& value, const std::string& designator,
                    const std::string& meaning)
{
    // Appends the code value, designator and meaning in that order, at tags 0100, 0102 and 0104 of
    // group 0008.
    AddText(list, 0x0008, 0x0100, DCMOBJ_VR_SH, value);
    AddText(list, 0x0008, 0x0102, DCMOBJ_VR_SH, designator);
    AddText(list, 0x0008, 0x0104, DCMOBJ_VR_LO, meaning);
}

// Collects group and element pairs in list order, so tests can check the order elements were added
// or written.
inline std::vector<Tag> Tags(const CDcmObj_ItemList& list)
{
    std::vector<Tag> tags;
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list.GetFirst(position); item; item = list.GetNext(position))
        tags.emplace_back(item->GetGroup(), item->GetElement());
    return tags;
}

// Returns an empty string both when the element is absent and when it has no value, so these cases
// look alike.
inline std::string ValueOf(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    const CDcmObj_Item* item = list.Find(group, element, position);
    if (!item || !item->GetValue())
        return {};
    // Copies GetLength() bytes rather than stopping at a NUL, so any padding or embedded NUL bytes
    // are kept.
    return std::string(reinterpret_cast<const char*>(item->GetValue()), item->GetLength());
}

}  // namespace Dicom::DicomObjects::Testing
