// CDcmObj_ItemList, CDcmObj_SqItem and CDcmObj_Module: the resuming search, extraction, sorting, ownership.
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_Module.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Dicom::DicomObjects {
namespace {

using Tag = std::pair<WORD, WORD>;

// Appends each tag in the given order, each with the one-byte LO value "x".
void AddTags(CDcmObj_ItemList& list, const std::vector<Tag>& tags)
{
    for (const auto& [group, element] : tags)
        list.AddNew()->Set(group, element, DCMOBJ_VR_LO, 1, "x");
}

// Lists the tags in list order, walking from the head with GetFirst and GetNext.
std::vector<Tag> Tags(const CDcmObj_ItemList& list)
{
    std::vector<Tag> tags;
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list.GetFirst(position); item; item = list.GetNext(position))
        tags.emplace_back(item->GetGroup(), item->GetElement());
    return tags;
}

TEST(ItemListFind, ResumesAfterAHitAndRestartsAfterTheLastElement)
{
    CDcmObj_ItemList list;
    AddTags(list, {{0x0008, 0x0020}, {0x0010, 0x0010}, {0x0010, 0x0020}});
    POSITION position = nullptr;
    // A hit leaves position after the found element, so the next Find continues from there.
    const CDcmObj_Item* name = list.Find(0x0010, 0x0010, position);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetElement(), 0x0010);
    // On a sorted list, a tag before the last hit is not found from the same position.
    EXPECT_EQ(list.Find(0x0008, 0x0020, position), nullptr);
    // The miss also nulls the position, which makes the next Find start again from the head.
    EXPECT_EQ(position, nullptr);
    EXPECT_NE(list.Find(0x0008, 0x0020, position), nullptr) << "a miss restarts at the head";

    position = nullptr;
    const CDcmObj_Item* last = list.Find(0x0010, 0x0020, position);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(position, nullptr) << "a hit on the last element leaves the position null";
    // The null position restarts the search at the head, so the same last element is found again.
    EXPECT_EQ(list.Find(0x0010, 0x0020, position), last);
}

TEST(ItemListFind, EmptyListNullsThePosition)
{
    CDcmObj_ItemList list;
    CDcmObj_ItemList other;
    AddTags(other, {{0x0008, 0x0020}});
    POSITION position = other.GetHeadPosition();
    // Even a non-null position, here taken from another list, comes back null when the list is
    // empty; Extract does the same below.
    EXPECT_EQ(list.Find(0x0008, 0x0020, position), nullptr);
    EXPECT_EQ(position, nullptr);
    position = other.GetHeadPosition();
    EXPECT_EQ(list.Extract(0x0008, 0x0020, position), nullptr);
    EXPECT_EQ(position, nullptr);
}

TEST(ItemListExtract, HandsTheElementToTheCallerAndKeepsThePositionValid)
{
    CDcmObj_ItemList list;
    AddTags(list, {{0x0008, 0x0016}, {0x0008, 0x0018}, {0x0010, 0x0010}});
    POSITION position = nullptr;
    // Extract unlinks the element and hands ownership to the caller through the unique_ptr; the
    // rest of the list keeps its order.
    std::unique_ptr<CDcmObj_Item> extracted = list.Extract(0x0008, 0x0018, position);
    ASSERT_NE(extracted, nullptr);
    EXPECT_EQ(extracted->GetElement(), 0x0018);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0016}, {0x0010, 0x0010}}));
    // position now stands after the extracted slot, and (0010,0010) follows it.
    EXPECT_NE(list.Find(0x0010, 0x0010, position), nullptr) << "the search resumes after the extracted element";
}

TEST(ItemListSort, IsStableAndComparesTagsUnsigned)
{
    CDcmObj_ItemList list;
    list.AddNew()->Set(0x0010, 0x0020, DCMOBJ_VR_LO, 1, "a");
    list.AddNew()->Set(0x0008, 0x0005, DCMOBJ_VR_CS, 5, "first");
    list.AddNew()->Set(0x0008, 0x0005, DCMOBJ_VR_CS, 6, "second");
    list.AddNew()->Set(0xFFFE, 0xE000, DCMOBJ_VR_SQ, 0, nullptr);
    list.AddNew()->Set(0x7FE0, 0x0010, DCMOBJ_VR_OW, 0, nullptr);
    list.AddNew()->Set(0x0040, 0xA730, DCMOBJ_VR_SQ, 0, nullptr);
    list.AddNew()->Set(0x0040, 0x0275, DCMOBJ_VR_SQ, 0, nullptr);
    // The two (0008,0005) elements keep their insertion order, "first" before "second". Tags
    // compare unsigned, so 0xFFFE sorts last and 0xA730 after 0x0275; a signed 16-bit compare
    // would read both as negatives and put them first.
    EXPECT_EQ(list.Sort(), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{{0x0008, 0x0005},
                                            {0x0008, 0x0005},
                                            {0x0010, 0x0020},
                                            {0x0040, 0x0275},
                                            {0x0040, 0xA730},
                                            {0x7FE0, 0x0010},
                                            {0xFFFE, 0xE000}}));
    POSITION position = nullptr;
    EXPECT_STREQ(reinterpret_cast<const char*>(list.GetFirst(position)->GetValue()), "first");
    EXPECT_STREQ(reinterpret_cast<const char*>(list.GetNext(position)->GetValue()), "second");
}

TEST(ItemListSort, SortsInsideSequenceItemsAtEveryDepth)
{
    CDcmObj_ItemList list;
    CDcmObj_Item* outer = list.AddNew();
    outer->Set(0x0040, 0xA730, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    CDcmObj_SqItem* item = outer->AddSqItem();
    AddTags(*item, {{0x0040, 0xA168}, {0x0040, 0xA010}});
    CDcmObj_Item* inner = item->AddNew();
    inner->Set(0x0040, 0xA043, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    CDcmObj_SqItem* innerItem = inner->AddSqItem();
    AddTags(*innerItem, {{0x0008, 0x0104}, {0x0008, 0x0100}});

    // Sort recurses into the items of every sequence, so both the outer item and the item nested
    // in (0040,A043) come out ordered.
    EXPECT_EQ(list.Sort(), S_OK);
    EXPECT_EQ(Tags(*item), (std::vector<Tag>{{0x0040, 0xA010}, {0x0040, 0xA043}, {0x0040, 0xA168}}));
    EXPECT_EQ(Tags(*innerItem), (std::vector<Tag>{{0x0008, 0x0100}, {0x0008, 0x0104}}));
}

TEST(SqItem, ClearForgetsTheStreamOffset)
{
    CDcmObj_SqItem item;
    item.SetStreamOffset(1234);
    AddTags(item, {{0x0008, 0x0100}});
    EXPECT_EQ(item.GetStreamOffset(), 1234);
    // Clear is called through a base reference, and the stream offset still drops to 0 along with
    // the elements.
    CDcmObj_ItemList& asList = item;
    EXPECT_EQ(asList.Clear(), S_OK);
    EXPECT_EQ(item.GetStreamOffset(), 0);
    EXPECT_TRUE(item.IsEmpty());
}

TEST(ItemList, RemoveAllDeletesEveryElement)
{
    CDcmObj_ItemList list;
    AddTags(list, {{0x0008, 0x0016}, {0x0008, 0x0018}});
    // After RemoveAll, GetFirst from the empty list's head returns null and nulls the position.
    EXPECT_EQ(list.RemoveAll(), S_OK);
    EXPECT_EQ(list.GetCount(), 0);
    POSITION position = list.GetHeadPosition();
    EXPECT_EQ(list.GetFirst(position), nullptr);
    EXPECT_EQ(position, nullptr);
}

TEST(Module, OwnsOneDataSet)
{
    // The module holds one item list, reached by reference through GetItemList; destroying the
    // module must free its elements.
    auto module = std::make_unique<CDcmObj_Module>();
    AddTags(module->GetItemList(), {{0x0010, 0x0010}});
    EXPECT_EQ(module->GetItemList().GetCount(), 1);
    module.reset();  // the sanitizer build reports a leak if the elements outlive the module
}

}  // namespace
}  // namespace Dicom::DicomObjects
