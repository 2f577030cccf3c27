// CDcmSR_SqItemList over the five sequence items, and the tagged lists over the dose report's macros.
#include "dicom/sr/items/CDcmSR_CustodialOrganizationSqItem.h"
#include "dicom/sr/items/CDcmSR_HrchSOPInstanceRefMc.h"
#include "dicom/sr/items/CDcmSR_IdentifiedPersonDeviceMc.h"
#include "dicom/sr/items/CDcmSR_ParticipantSqItem.h"
#include "dicom/sr/items/CDcmSR_ReferencedInstanceSqItem.h"
#include "dicom/sr/items/CDcmSR_ReferencedRequestSqItem.h"
#include "dicom/sr/items/CDcmSR_SqItemList.h"
#include "dicom/sr/items/CDcmSR_VerifyingObserverSqItem.h"

#include "SrItemsTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// ---- the sequence each list is written as, for every item type

template <class Item, WORD Group, WORD Element>
struct ListKind {
    using ItemType = Item;
    // kTag is the sequence tag under which a list of ItemType is written, whatever tag the element
    // carried before.
    static constexpr Tag kTag{Group, Element};
};

using ListKinds = testing::Types<ListKind<CDcmSR_ReferencedRequestSqItem, 0x0040, 0xA370>,
                                 ListKind<CDcmSR_CustodialOrganizationSqItem, 0x0040, 0xA07C>,
                                 ListKind<CDcmSR_ParticipantSqItem, 0x0040, 0xA07A>,
                                 ListKind<CDcmSR_VerifyingObserverSqItem, 0x0040, 0xA073>,
                                 ListKind<CDcmSR_ReferencedInstanceSqItem, 0x0008, 0x114A>>;

// Supplies readable names for the typed tests. Any item type not matched before the last branch is
// named ReferencedInstance.
class ListKindNames {
public:
    // The int argument is the type's index in ListKinds and is not used. The names come from the
    // item type alone.
    template <class Kind>
    static std::string GetName(int)
    {
        using Item = typename Kind::ItemType;
        // std::is_same_v is a compile-time constant, so a plain if works here: every branch
        // returns a string for every instantiation.
        if (std::is_same_v<Item, CDcmSR_ReferencedRequestSqItem>)
            return "ReferencedRequest";
        if (std::is_same_v<Item, CDcmSR_CustodialOrganizationSqItem>)
            return "CustodialOrganization";
        if (std::is_same_v<Item, CDcmSR_ParticipantSqItem>)
            return "Participant";
        if (std::is_same_v<Item, CDcmSR_VerifyingObserverSqItem>)
            return "VerifyingObserver";
        return "ReferencedInstance";
    }
};

template <class Kind>
class SqItemListOfEveryKind : public testing::Test {};
TYPED_TEST_SUITE(SqItemListOfEveryKind, ListKinds, ListKindNames);

// Writing an empty list still gives the element the item type's sequence tag and VR SQ, with
// length 0 and no items.
TYPED_TEST(SqItemListOfEveryKind, EmptyListWritesItsSequenceWithLengthZero)
{
    CDcmSR_SqItemList<typename TypeParam::ItemType> list;
    CDcmObj_ItemList dataSet;
    CDcmObj_Item* element = dataSet.AddNew();
    EXPECT_EQ(list.WriteSequence(element), S_OK);
    EXPECT_EQ(Tags(dataSet), std::vector<Tag>{TypeParam::kTag});
    EXPECT_EQ(element->GetVR(), DCMOBJ_VR_SQ);
    EXPECT_EQ(element->GetLength(), 0u);
    EXPECT_EQ(element->GetSqItemCount(), 0);
}

// With items, the sequence gets undefined length. The encode and decode step then checks that two
// default items read back as two.
TYPED_TEST(SqItemListOfEveryKind, TwoItemsWriteAnUndefinedLengthSequenceAndReadBack)
{
    CDcmSR_SqItemList<typename TypeParam::ItemType> list;
    list.AddNew();
    list.AddNew();
    CDcmObj_ItemList dataSet;
    CDcmObj_Item* element = dataSet.AddNew();
    EXPECT_EQ(list.WriteSequence(element), S_OK);
    EXPECT_EQ(element->GetLength(), CDcmObj_Item::kUndefinedLength);
    EXPECT_EQ(Tags(dataSet), std::vector<Tag>{TypeParam::kTag});
    ASSERT_EQ(element->GetSqItemCount(), 2);
    CDcmObj_ItemList decoded;
    EncodeAndDecode(dataSet, decoded);
    CDcmSR_SqItemList<typename TypeParam::ItemType> read;
    EXPECT_EQ(read.ReadSequence(decoded.GetHead()), S_OK);
    EXPECT_EQ(read.GetItemCount(), 2);
}

// ---- list behaviour, on verifying observers and custodial organizations

CDcmSR_VerifyingObserverSqItem* AddObserver(CDcmSR_SqItemList<CDcmSR_VerifyingObserverSqItem>& list, const char* name)
{
    // Returns the new item, so tests can compare identity with GetAt and GetNext and pass it to
    // Remove.
    CDcmSR_VerifyingObserverSqItem* observer = list.AddNew();
    observer->verifyingObserverName = name;
    observer->verifyingOrganization = "General Hospital";
    return observer;
}

// Each observer gets its own sequence item, with its four attributes in tag order. The two
// attributes that were not set are still written. Only the name (0040,A075) differs between the
// two items.
TEST(SqItemListWrite, EachObserverWritesItsFourAttributesInItsOwnSequenceItem)
{
    CDcmSR_SqItemList<CDcmSR_VerifyingObserverSqItem> list;
    AddObserver(list, "Doe^Jane");
    AddObserver(list, "Roe^Rick");
    CDcmObj_ItemList dataSet;
    CDcmObj_Item* element = dataSet.AddNew();
    list.WriteSequence(element);
    POSITION position = nullptr;
    const std::vector<Tag> four{{0x0040, 0xA027}, {0x0040, 0xA030}, {0x0040, 0xA075}, {0x0040, 0xA088}};
    const CDcmObj_SqItem* first = element->GetFirstSqItem(position);
    const CDcmObj_SqItem* second = element->GetNextSqItem(position);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Tags(*first), four);
    EXPECT_EQ(Tags(*second), four);
    EXPECT_EQ(ValueOf(*first, 0x0040, 0xA075), "Doe^Jane");
    EXPECT_EQ(ValueOf(*second, 0x0040, 0xA075), "Roe^Rick");
}

// An element that already holds sequence items is refused with E_FAIL. Its tag (0040,A07A) and its
// single item stay exactly as they were. A null element gives E_INVALIDARG.
TEST(SqItemListWrite, AnElementThatAlreadyHoldsItemsIsRefusedAndLeftAlone)
{
    CDcmSR_SqItemList<CDcmSR_VerifyingObserverSqItem> list;
    AddObserver(list, "Doe^Jane");
    CDcmObj_ItemList dataSet;
    CDcmObj_Item* element = AddSequence(dataSet, 0x0040, 0xA07A);
    AddText(*element->AddSqItem(), 0x0040, 0xA080, DCMOBJ_VR_CS, "ENT");
    EXPECT_EQ(list.WriteSequence(element), E_FAIL);
    EXPECT_EQ(element->GetElement(), 0xA07A);
    ASSERT_EQ(element->GetSqItemCount(), 1);
    POSITION position = nullptr;
    EXPECT_EQ(Tags(*element->GetFirstSqItem(position)), (std::vector<Tag>{{0x0040, 0xA080}}));
    EXPECT_EQ(list.WriteSequence(nullptr), E_INVALIDARG);
}

// Builds a (0040,A370) sequence with count items, each holding only an accession number "A0", "A1"
// and so on.
CDcmObj_Item* RequestSequence(CDcmObj_ItemList& dataSet, int count)
{
    CDcmObj_Item* element = AddSequence(dataSet, 0x0040, 0xA370);
    for (int index = 0; index < count; ++index)
        AddText(*element->AddSqItem(), 0x0008, 0x0050, DCMOBJ_VR_SH, "A" + std::to_string(index));
    return element;
}

// Reading drops all previous items: five old ones become the three read, in order. A sequence with
// no items empties the list, and a null element gives E_INVALIDARG.
TEST(SqItemListRead, ReadingReplacesEveryItemThatWasThere)
{
    CDcmSR_SqItemList<CDcmSR_ReferencedRequestSqItem> list;
    for (int index = 0; index < 5; ++index)
        list.AddNew()->accessionNumber = "old";
    CDcmObj_ItemList dataSet;
    EXPECT_EQ(list.ReadSequence(RequestSequence(dataSet, 3)), S_OK);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetAt(0)->accessionNumber, "A0");
    EXPECT_EQ(list.GetAt(2)->accessionNumber, "A2");
    EXPECT_EQ(list.ReadSequence(RequestSequence(dataSet, 0)), S_OK);
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.ReadSequence(nullptr), E_INVALIDARG);
}

// ReadSequence does not check the element's tag, so items under (0008,1111) are read. Writing
// always uses the item type's own tag, (0040,A07C).
TEST(SqItemListRead, AnElementOfAnotherTagIsReadAndWrittenBackUnderTheItemsSequence)
{
    CDcmObj_ItemList dataSet;
    CDcmObj_Item* other = AddSequence(dataSet, 0x0008, 0x1111);
    AddText(*other->AddSqItem(), 0x0008, 0x0080, DCMOBJ_VR_LO, "General Hospital");
    CDcmSR_SqItemList<CDcmSR_CustodialOrganizationSqItem> list;
    list.ReadSequence(other);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetAt(0)->institutionName, "General Hospital");
    CDcmObj_ItemList written;
    list.WriteSequence(written.AddNew());
    EXPECT_EQ(Tags(written), (std::vector<Tag>{{0x0040, 0xA07C}}));
}

// Item texts are joined by one line feed. Each custodial text already ends with a line feed, so a
// blank line separates the two. An empty list gives an empty string.
TEST(SqItemListText, ItemTextsAreJoinedByOneLineFeed)
{
    CDcmSR_SqItemList<CDcmSR_CustodialOrganizationSqItem> list;
    EXPECT_EQ(TextOf(list), "");
    list.AddNew()->institutionName = "A";
    list.AddNew()->institutionName = "B";
    EXPECT_EQ(TextOf(list), "Inst. Name: A \n\nInst. Name: B \n");
}

// GetAt returns nullptr for an index past either end. GetNext sets the position to nullptr after
// the last item, and a further GetNext on that null position returns nullptr.
TEST(SqItemListWalk, IndexAndPositionAccessStopAtTheEnds)
{
    CDcmSR_SqItemList<CDcmSR_VerifyingObserverSqItem> list;
    CDcmSR_VerifyingObserverSqItem* first = AddObserver(list, "Doe^Jane");
    CDcmSR_VerifyingObserverSqItem* second = AddObserver(list, "Roe^Rick");
    EXPECT_EQ(list.GetAt(0), first);
    EXPECT_EQ(list.GetAt(1), second);
    EXPECT_EQ(list.GetAt(2), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);
    POSITION position = list.GetHeadPosition();
    EXPECT_EQ(list.GetNext(position), first);
    EXPECT_EQ(list.GetNext(position), second);
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(list.GetNext(position), nullptr);
}

// Remove with nullptr, or with an item of another list, gives E_FAIL and changes neither list.
// Removing its own first item keeps the order of the rest. DeleteAll and Reset both leave the list
// empty.
TEST(SqItemListEdit, RemoveDeletesOnlyItsOwnItems)
{
    CDcmSR_SqItemList<CDcmSR_VerifyingObserverSqItem> list;
    CDcmSR_SqItemList<CDcmSR_VerifyingObserverSqItem> other;
    EXPECT_EQ(list.Remove(nullptr), E_FAIL);
    CDcmSR_VerifyingObserverSqItem* first = AddObserver(list, "Doe^Jane");
    AddObserver(list, "Roe^Rick");
    CDcmSR_VerifyingObserverSqItem* foreign = AddObserver(other, "Poe^Edgar");
    EXPECT_EQ(list.Remove(foreign), E_FAIL);
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(other.GetItemCount(), 1);
    EXPECT_EQ(list.Remove(first), S_OK);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetAt(0)->verifyingObserverName, "Roe^Rick");
    EXPECT_EQ(list.DeleteAll(), S_OK);
    EXPECT_EQ(list.GetItemCount(), 0);
    AddObserver(list, "Doe^Jane");
    list.Reset();
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
}

// AddNew returns an item already in its reset state: participation type unset, date-time null, and
// the nested macro's institution codes tagged (0008,0082).
TEST(SqItemListEdit, NewItemsAreInTheirResetState)
{
    CDcmSR_SqItemList<CDcmSR_ParticipantSqItem> list;
    CDcmSR_ParticipantSqItem* participant = list.AddNew();
    EXPECT_EQ(participant->participationType, CDcmSR_ParticipantSqItem::kParticipationNotSet);
    EXPECT_EQ(participant->participationDateTime.GetStatus(), COleDateTime::null);
    EXPECT_EQ(participant->personOrDevice.institutionCodes.GetElement(), 0x0082);
}

// ---- tagged lists over the dose report's macros

TEST(SrTaggedMacroList, TakesTheTagOfTheSequenceReadAndLosesItOnReset)
{
    // A tagged macro list takes its group and element from the sequence it reads. Reset sets both
    // back to zero and clears the items, unlike the items' own Reset, which restores fixed tags.
    CDcmObj_ItemList dataSet;
    CDcmObj_Item* evidence = AddSequence(dataSet, 0x0040, 0xA375);
    AddText(*evidence->AddSqItem(), 0x0020, 0x000D, DCMOBJ_VR_UI, "1.2.3");
    CDcmObj_MacroList<CDcmSR_HrchSOPInstanceRefMc> list;
    EXPECT_EQ(list.ReadSequence(evidence), S_OK);
    EXPECT_EQ(list.GetGroup(), 0x0040);
    EXPECT_EQ(list.GetElement(), 0xA375);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetAt(0)->studyInstanceUID, "1.2.3");
    list.Reset();
    EXPECT_EQ(list.GetGroup(), 0);
    EXPECT_EQ(list.GetElement(), 0);
    EXPECT_EQ(list.GetItemCount(), 0);
}

// SetTag must come before WriteSequence, because the written sequence takes the list's tag,
// (0040,A078). The person type is written as "PSN", and DeleteAll clears the items but keeps the
// tag.
TEST(SrTaggedMacroList, AuthorObserversWriteUnderTheOwnersTag)
{
    CDcmObj_MacroList<CDcmSR_IdentifiedPersonDeviceMc> authors;
    authors.SetTag(0x0040, 0xA078);
    authors.AddNew()->observerType = CDcmSR_IdentifiedPersonDeviceMc::kObserverPerson;
    CDcmObj_ItemList dataSet;
    EXPECT_EQ(authors.WriteSequence(dataSet.AddNew()), S_OK);
    EXPECT_EQ(Tags(dataSet), (std::vector<Tag>{{0x0040, 0xA078}}));
    const CDcmObj_SqItem* author = FirstSqItem(dataSet, 0x0040, 0xA078);
    ASSERT_NE(author, nullptr);
    EXPECT_EQ(ValueOf(*author, 0x0040, 0xA084), "PSN");
    EXPECT_EQ(authors.DeleteAll(), S_OK);
    EXPECT_EQ(authors.GetElement(), 0xA078);
}

}  // namespace
}  // namespace Dicom::DicomSR
