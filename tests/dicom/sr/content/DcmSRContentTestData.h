// Building the data sets of content items for the tests of the content layer.
#pragma once

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjMacroFields.h"

#include <cstring>
#include <string>

namespace Dicom::DicomSR::TestData {

using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;
using Dicom::DicomObjects::CDcmObj_SqItem;
using Dicom::DicomObjects::DCMOBJ_VR;

// Helpers that add elements to a content item's data set and read them back for the tests. Text
// elements carry the string's length without its terminator. Sequences are opened with undefined
// length and filled through their items. Lookups start from a null position and give a marker
// string when an element is missing, so results compare as text.
inline void AddText(CDcmObj_ItemList& list, WORD group, WORD element, DCMOBJ_VR vr, const char* text)
{
    list.AddNew()->Set(group, element, vr, static_cast<UINT>(std::strlen(text)), text);
}

// An element of undefined length; its items are added with AddSqItem.
inline CDcmObj_Item* AddSequence(CDcmObj_ItemList& list, WORD group, WORD element)
{
    CDcmObj_Item* item = list.AddNew();
    // Undefined length and no value; the sequence's content comes only from items added to it.
    item->Set(group, element, Dicom::DicomObjects::DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    return item;
}

// A one-item code sequence.
inline void AddCode(CDcmObj_ItemList& list, WORD group, WORD element, const char* value, const char* designator,
                    const char* meaning)
{
    // One sequence item holding the code value, designator and meaning, in that order.
    CDcmObj_SqItem* item = AddSequence(list, group, element)->AddSqItem();
    AddText(*item, 0x0008, 0x0100, Dicom::DicomObjects::DCMOBJ_VR_SH, value);
    AddText(*item, 0x0008, 0x0102, Dicom::DicomObjects::DCMOBJ_VR_SH, designator);
    AddText(*item, 0x0008, 0x0104, Dicom::DicomObjects::DCMOBJ_VR_LO, meaning);
}

inline void AddValueType(CDcmObj_ItemList& list, const char* term)
{
    AddText(list, 0x0040, 0xA040, Dicom::DicomObjects::DCMOBJ_VR_CS, term);
}

inline const CDcmObj_Item* FindElement(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    // Each call passes its own null position.
    POSITION position = nullptr;
    return list.Find(group, element, position);
}

// The element's text, or "<absent>".
inline std::string TextOf(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    const CDcmObj_Item* item = FindElement(list, group, element);
    // A missing element yields the marker, so a comparison with any expected text fails instead of
    // dereferencing null.
    return item ? std::string(Dicom::DicomObjects::GetElementString(*item).GetString()) : "<absent>";
}

}  // namespace Dicom::DicomSR::TestData
