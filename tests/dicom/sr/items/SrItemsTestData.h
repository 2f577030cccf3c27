// Builders and readers of element lists shared by the tests of the dose report's sequence items and macros.
#pragma once

#include "../../objects/MacroTestData.h"

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"

#include <gtest/gtest.h>

#include <vector>

namespace Dicom::DicomSR::Testing {

using namespace Dicom::DicomObjects;
using namespace Dicom::DicomObjects::Testing;

// An undefined-length sequence element appended to the list, ready for AddSqItem.
inline CDcmObj_Item* AddSequence(CDcmObj_ItemList& list, WORD group, WORD element)
{
    CDcmObj_Item* sequence = list.AddNew();
    sequence->Set(group, element, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    return sequence;
}

inline const CDcmObj_Item* FindElement(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    return list.Find(group, element, position);
}

// The first sequence item of the sequence with this tag, or null.
inline const CDcmObj_SqItem* FirstSqItem(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    const CDcmObj_Item* sequence = FindElement(list, group, element);
    POSITION position = nullptr;
    return sequence ? sequence->GetFirstSqItem(position) : nullptr;
}

// The tags whose elements have length 0.
inline std::vector<Tag> EmptyTags(const CDcmObj_ItemList& list)
{
    std::vector<Tag> tags;
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list.GetFirst(position); item; item = list.GetNext(position)) {
        if (item->GetLength() == 0)
            tags.emplace_back(item->GetGroup(), item->GetElement());
    }
    return tags;
}

// Encodes the list as explicit VR little endian and reads the bytes back into read.
inline CDcmObj_ItemList& EncodeAndDecode(const CDcmObj_ItemList& written, CDcmObj_ItemList& read)
{
    int length = 0;
    EXPECT_EQ(written.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length), S_OK);
    std::vector<BYTE> bytes(static_cast<std::size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    EXPECT_EQ(written.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE), S_OK);
    cursor = bytes.data();
    position = 0;
    remaining = static_cast<UINT>(bytes.size());
    EXPECT_EQ(read.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE), S_OK);
    return read;
}

// Writes the item into a list, passes it through the stream writer and reader, and reads a new item from it.
template <class T>
void RoundTripThroughStream(const T& written, T& read)
{
    CDcmObj_ItemList list;
    ASSERT_EQ(written.WriteDataset(&list, FALSE), S_OK);
    CDcmObj_ItemList decoded;
    ASSERT_EQ(read.ReadDataset(&EncodeAndDecode(list, decoded)), S_OK);
}

inline std::string TextOf(const auto& object)
{
    CString text;
    EXPECT_EQ(object.GetText(text), S_OK);
    return text.GetString();
}

}  // namespace Dicom::DicomSR::Testing
