// CDcmObj_MacroList: reading and writing sequences, walking, removing, copying and the code list's SetSingle.
#include "dicom/objects/CDcmObj_MacroList.h"

#include "MacroTestData.h"
#include "dicom/objects/CDcmObj_CodeSequenceMc.h"
#include "dicom/objects/CDcmObj_SOPInstanceRefMc.h"

#include <gtest/gtest.h>

namespace Dicom::DicomObjects {
namespace {

using namespace Testing;
using CodeList = CDcmObj_MacroList<CDcmObj_CodeSequenceMc>;

// Builds a list tagged (0040,A043) with two codes. The first has no scheme version (null); the
// second has version "1.4".
CodeList TwoCodes()
{
    CodeList codes;
    codes.SetTag(0x0040, 0xA043);
    codes.AddNew()->Set("113701", "X-Ray Radiation Dose Report", "DCM", nullptr);
    codes.AddNew()->Set("mGy", "mGy", "UCUM", "1.4");
    return codes;
}

TEST(MacroListRead, SequenceWithoutItemsLeavesTheListEmptyWithItsTag)
{
    CodeList codes = TwoCodes();
    // A sequence element with length 0 and no items.
    CDcmObj_Item element(0x0008, 0x1032, DCMOBJ_VR_SQ, 0, nullptr);
    // Reading replaces the two codes already in the list and takes over the element's tag. The
    // list ends empty but tagged (0008,1032).
    EXPECT_EQ(codes.ReadSequence(&element), S_OK);
    EXPECT_EQ(codes.GetItemCount(), 0);
    EXPECT_EQ(codes.GetGroup(), 0x0008);
    EXPECT_EQ(codes.GetElement(), 0x1032);
}

TEST(MacroListRead, OneItemPerSequenceItemInOrderEvenWithoutAttributes)
{
    CDcmObj_Item element(0x0040, 0xA043, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    AddCode(*element.AddSqItem(), "A", "DCM", "first");
    // An item without attributes still yields a list entry with empty fields. List positions 0 to
    // 2 thus match items one to three.
    element.AddSqItem();
    AddCode(*element.AddSqItem(), "C", "SRT", "third");
    CodeList codes;
    EXPECT_EQ(codes.ReadSequence(&element), S_OK);
    ASSERT_EQ(codes.GetItemCount(), 3);
    EXPECT_EQ(codes.GetAt(0)->codeValue.str(), "A");
    EXPECT_TRUE(codes.GetAt(1)->codeValue.IsEmpty());
    EXPECT_EQ(codes.GetAt(2)->codeMeaning.str(), "third");
    // A null element is refused with E_INVALIDARG.
    EXPECT_EQ(codes.ReadSequence(nullptr), E_INVALIDARG);
}

TEST(MacroListWrite, EmptyListGivesAZeroLengthSequence)
{
    CodeList codes;
    codes.SetTag(0x0008, 0x0082);
    CDcmObj_ItemList list;
    CDcmObj_Item* element = list.AddNew();
    // An empty list writes a zero-length sequence, not an undefined one. The element still gets
    // the list's tag and VR SQ, with no items.
    EXPECT_EQ(codes.WriteSequence(element), S_OK);
    EXPECT_EQ(element->GetGroup(), 0x0008);
    EXPECT_EQ(element->GetElement(), 0x0082);
    EXPECT_EQ(element->GetVR(), DCMOBJ_VR_SQ);
    EXPECT_EQ(element->GetLength(), 0u);
    EXPECT_EQ(element->GetSqItemCount(), 0);
}

TEST(MacroListWrite, ItemsGoIntoAnUndefinedLengthSequence)
{
    const CodeList codes = TwoCodes();
    CDcmObj_Item element;
    // A non-empty list writes an undefined-length sequence with one item per code and attributes
    // in ascending tag order. The second code's version lands in (0008,0103).
    EXPECT_EQ(codes.WriteSequence(&element), S_OK);
    EXPECT_EQ(element.GetLength(), CDcmObj_Item::kUndefinedLength);
    ASSERT_EQ(element.GetSqItemCount(), 2);
    POSITION position = nullptr;
    const CDcmObj_SqItem* first = element.GetFirstSqItem(position);
    const CDcmObj_SqItem* second = element.GetNextSqItem(position);
    EXPECT_EQ(Tags(*first), (std::vector<Tag>{{0x0008, 0x0100}, {0x0008, 0x0102}, {0x0008, 0x0104}}));
    EXPECT_EQ(ValueOf(*second, 0x0008, 0x0103), "1.4");

    CodeList readBack;
    // Reading the written element back and comparing texts checks that no field is lost in either
    // direction.
    readBack.ReadSequence(&element);
    CString text;
    CString expected;
    readBack.GetText(text);
    codes.GetText(expected);
    EXPECT_EQ(text, expected);
}

TEST(MacroListWrite, RefusesAnElementThatAlreadyHoldsItems)
{
    const CodeList codes = TwoCodes();
    CDcmObj_Item element(0x0040, 0xA730, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    element.AddSqItem();
    // An element that already holds items is refused with E_FAIL, and its tag and item stay as
    // they were.
    EXPECT_EQ(codes.WriteSequence(&element), E_FAIL);
    EXPECT_EQ(element.GetGroup(), 0x0040);
    EXPECT_EQ(element.GetElement(), 0xA730);
    EXPECT_EQ(element.GetSqItemCount(), 1);
    EXPECT_EQ(codes.WriteSequence(nullptr), E_INVALIDARG);
}

TEST(MacroListText, JoinsItemTextsWithOneNewline)
{
    CodeList codes;
    CString text("stale");
    // GetText overwrites the given string, so an empty list leaves it empty rather than "stale".
    codes.GetText(text);
    EXPECT_TRUE(text.IsEmpty());
    codes.AddNew()->Set("A", "a", "D", nullptr);
    codes.AddNew()->Set("B", "b", "D", "1");
    codes.AddNew();
    codes.GetText(text);
    // Each code becomes "Cd: Mn: Ds: Vs:" with its fields, and an empty field shows as <>. Lines
    // are joined by a single newline with none at the end.
    EXPECT_EQ(text.str(), "Cd: A Mn: a Ds: D Vs: <>\nCd: B Mn: b Ds: D Vs: 1\nCd: <> Mn: <> Ds: <> Vs: <>");
}

TEST(MacroListWalk, IndexAndPositionBounds)
{
    const CodeList codes = TwoCodes();
    // Indexes outside 0 to count - 1 give null.
    EXPECT_EQ(codes.GetAt(codes.GetItemCount()), nullptr);
    EXPECT_EQ(codes.GetAt(-1), nullptr);
    POSITION position = nullptr;
    // A null position gives null. A walk from the head sets the position to null once it returns
    // the last item.
    EXPECT_EQ(codes.GetNext(position), nullptr);
    position = codes.GetHeadPosition();
    EXPECT_EQ(codes.GetNext(position), codes.GetAt(0));
    EXPECT_EQ(codes.GetNext(position), codes.GetAt(1));
    EXPECT_EQ(position, nullptr);
}

TEST(MacroListRemove, DeletesOnlyItsOwnItems)
{
    CodeList codes = TwoCodes();
    CodeList other = TwoCodes();
    // A pointer from another list is refused with E_FAIL even though that code is equal, and the
    // list keeps both items.
    EXPECT_EQ(codes.Remove(other.GetAt(0)), E_FAIL);
    EXPECT_EQ(codes.GetItemCount(), 2);
    EXPECT_EQ(codes.Remove(codes.GetAt(0)), S_OK);
    ASSERT_EQ(codes.GetItemCount(), 1);
    EXPECT_EQ(codes.GetAt(0)->codeValue.str(), "mGy");
    CodeList empty;
    EXPECT_EQ(empty.Remove(nullptr), E_FAIL);
}

TEST(MacroListReset, ResetClearsTheTagAndDeleteAllKeepsIt)
{
    CodeList codes = TwoCodes();
    // DeleteAll empties the list but keeps the tag; Reset clears both.
    EXPECT_EQ(codes.DeleteAll(), S_OK);
    EXPECT_EQ(codes.GetItemCount(), 0);
    EXPECT_EQ(codes.GetElement(), 0xA043);
    codes = TwoCodes();
    codes.Reset();
    EXPECT_EQ(codes.GetItemCount(), 0);
    EXPECT_EQ(codes.GetGroup(), 0);
    EXPECT_EQ(codes.GetElement(), 0);
}

TEST(MacroListCopy, AssignmentCopiesTheTagAndIndependentItems)
{
    const CodeList source = TwoCodes();
    CodeList copy;
    copy.AddNew()->Set("old", "old", "OLD", nullptr);
    // Assignment drops the old code and builds separate items. Changing the copy leaves the
    // source's "113701" intact.
    copy = source;
    EXPECT_EQ(copy.GetElement(), 0xA043);
    ASSERT_EQ(copy.GetItemCount(), 2);
    EXPECT_NE(copy.GetAt(0), source.GetAt(0));
    copy.GetAt(0)->codeValue = "changed";
    EXPECT_EQ(source.GetAt(0)->codeValue.str(), "113701");

    const CodeList constructed(source);
    ASSERT_EQ(constructed.GetItemCount(), 2);
    EXPECT_EQ(constructed.GetAt(1)->codingSchemeVersion.str(), "1.4");
}

TEST(MacroListCopy, SelfAssignmentKeepsTheItems)
{
    CodeList codes = TwoCodes();
    CodeList& same = codes;
    // Assigning a list to itself must keep both items and their values.
    codes = same;
    ASSERT_EQ(codes.GetItemCount(), 2);
    EXPECT_EQ(codes.GetAt(1)->codeValue.str(), "mGy");
}

TEST(MacroListCopy, ListsOfReferencesCopyToo)
{
    CDcmObj_MacroList<CDcmObj_SOPInstanceRefMc> references;
    references.SetTag(0x0008, 0x1199);
    references.AddNew()->referencedSOPInstanceUID = "1.2.3";
    // Copy construction also works for a list of another macro type.
    const CDcmObj_MacroList<CDcmObj_SOPInstanceRefMc> copy(references);
    ASSERT_EQ(copy.GetItemCount(), 1);
    EXPECT_EQ(copy.GetAt(0)->referencedSOPInstanceUID.str(), "1.2.3");
}

TEST(MacroListSetSingle, OneCodeOrAnEmptyListWhenRefused)
{
    CodeList codes = TwoCodes();
    // A code with an empty meaning gives E_FAIL. The list is left empty afterwards, not holding
    // its two earlier codes.
    EXPECT_EQ(codes.SetSingle("113701", "", "DCM", nullptr), E_FAIL);
    EXPECT_EQ(codes.GetItemCount(), 0);
    EXPECT_EQ(codes.SetSingle("113701", "X-Ray Radiation Dose Report", "DCM", nullptr), S_OK);
    ASSERT_EQ(codes.GetItemCount(), 1);
    EXPECT_EQ(codes.GetElement(), 0xA043) << "the tag is not touched";

    // SetSingleFromRow takes its four fields from a DCMR_CODEDEF row, and a null row gives
    // E_INVALIDARG.
    EXPECT_EQ(codes.SetSingleFromRow(nullptr), E_INVALIDARG);
    const DCMR_CODEDEF row{"mGy", "mGy", "UCUM", "1.4"};
    EXPECT_EQ(codes.SetSingleFromRow(&row), S_OK);
    ASSERT_EQ(codes.GetItemCount(), 1);
    EXPECT_EQ(codes.GetAt(0)->codingSchemeDesignator.str(), "UCUM");
    EXPECT_EQ(codes.GetAt(0)->codingSchemeVersion.str(), "1.4");
}

}  // namespace
}  // namespace Dicom::DicomObjects
