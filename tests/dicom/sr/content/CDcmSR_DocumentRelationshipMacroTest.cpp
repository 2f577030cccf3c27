// Tests of the document relationship part: relationship terms, observation time, children and identifiers.
#include "dicom/sr/content/CDcmSR_DocumentRelationshipMacro.h"

#include "dicom/sr/content/CDcmSR_modSRContentItem.h"

#include "DcmSRContentTestData.h"

#include <gtest/gtest.h>

#include <string>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;
using Dicom::DicomObjects::DCMOBJ_VR_CS;
using Dicom::DicomObjects::DCMOBJ_VR_DT;
using Dicom::DicomObjects::DCMOBJ_VR_UL;
using Dicom::DicomObjects::DCMOBJ_VR_UT;

// One relationship case: the term, or null to leave the element out, the expected read result, and
// the relationship type checked on S_OK.
struct RelationshipCase {
    const char* name;
    const char* term;  // null: absent
    HRESULT result;
    DCMSR_RELATIONSHIP relationship;
};

class RelationshipTermTest : public testing::TestWithParam<RelationshipCase> {};

TEST_P(RelationshipTermTest, ReadsTheTerm)
{
    const RelationshipCase& c = GetParam();
    CDcmObj_ItemList dataset;
    if (c.term)
        AddText(dataset, 0x0040, 0xA010, DCMOBJ_VR_CS, c.term);
    CDcmSR_DocumentRelationshipMacro relationship;
    // Preset to a nonzero type, so the Absent and Empty rows show the read resets it to NONE
    // instead of keeping the old value.
    relationship.m_relationshipType = 5;
    EXPECT_EQ(relationship.ReadDataset(&dataset, 0), c.result);
    if (c.result == S_OK) {
        EXPECT_EQ(relationship.m_relationshipType, c.relationship);
    }
}

// An absent or empty term gives S_OK with NONE. Terms are trimmed on both sides ("HAS OBS CONTEXT
// ", " HAS CONCEPT MOD") but matched case-sensitively. An unknown term such as "CONTAINED BY"
// fails.
INSTANTIATE_TEST_SUITE_P(
    Terms, RelationshipTermTest,
    testing::Values(RelationshipCase{"Absent", nullptr, S_OK, DCMSR_RELATIONSHIP_NONE},
                    RelationshipCase{"Empty", "", S_OK, DCMSR_RELATIONSHIP_NONE},
                    RelationshipCase{"Contains", "CONTAINS", S_OK, DCMSR_RELATIONSHIP_CONTAINS},
                    RelationshipCase{"HasProperties", "HAS PROPERTIES", S_OK, DCMSR_RELATIONSHIP_HAS_PROPERTIES},
                    RelationshipCase{"HasObsContext", "HAS OBS CONTEXT ", S_OK,
                                     DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT},
                    RelationshipCase{"HasAcqContext", "HAS ACQ CONTEXT", S_OK, DCMSR_RELATIONSHIP_HAS_ACQ_CONTEXT},
                    RelationshipCase{"InferredFrom", "INFERRED FROM", S_OK, DCMSR_RELATIONSHIP_INFERRED_FROM},
                    RelationshipCase{"SelectedFrom", "SELECTED FROM", S_OK, DCMSR_RELATIONSHIP_SELECTED_FROM},
                    RelationshipCase{"HasConceptMod", " HAS CONCEPT MOD", S_OK, DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD},
                    RelationshipCase{"LowerCase", "contains", E_FAIL, 0},
                    RelationshipCase{"Unknown", "CONTAINED BY", E_FAIL, 0}),
    [](const testing::TestParamInfo<RelationshipCase>& info) { return std::string(info.param.name); });

// One observation time text, and whether it must give a valid date-time.
struct ObservationCase {
    const char* name;
    const char* text;
    bool valid;
};

class ObservationDateTimeTest : public testing::TestWithParam<ObservationCase> {};

TEST_P(ObservationDateTimeTest, NeedsSixFieldsOfARealTime)
{
    const ObservationCase& c = GetParam();
    CDcmObj_ItemList dataset;
    AddText(dataset, 0x0040, 0xA032, DCMOBJ_VR_DT, c.text);
    CDcmSR_DocumentRelationshipMacro relationship;
    // Preset to a valid time, so the invalid rows show the read overwrites it with null rather
    // than leaving it.
    relationship.m_observationDateTime = COleDateTime(2000, 1, 1, 0, 0, 0);
    ASSERT_EQ(relationship.ReadDataset(&dataset, 0), S_OK);
    const COleDateTime& value = relationship.m_observationDateTime;
    if (!c.valid) {
        EXPECT_EQ(value.GetStatus(), COleDateTime::null);
        EXPECT_EQ(value.GetOleDate(), 0.0);
        return;
    }
    EXPECT_EQ(value.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(value.Format("%Y%m%d%H%M%S"), "20150528103000");
}

// Fourteen digits read as valid, and a fractional part after them is accepted and dropped. Eleven
// digits, day 32 and the empty text all give null.
INSTANTIATE_TEST_SUITE_P(Texts, ObservationDateTimeTest,
                         testing::Values(ObservationCase{"FourteenDigits", "20150528103000", true},
                                         ObservationCase{"WithFraction", "20150528103000.25", true},
                                         ObservationCase{"ElevenDigits", "20150528103", false},
                                         ObservationCase{"ImpossibleDay", "20150532103000", false},
                                         ObservationCase{"Empty", "", false}),
                         [](const testing::TestParamInfo<ObservationCase>& info) {
                             return std::string(info.param.name);
                         });

// The 10 bytes give two whole 4-byte little-endian values: 1, and 02 01 00 80 as 0x80000102. The 2
// trailing bytes are dropped. The preset 42 is replaced, not appended to.
TEST(RelationshipRead, ReferencedIdentifiersTakeWholeFourByteValues)
{
    CDcmObj_ItemList dataset;
    const BYTE bytes[10] = {1, 0, 0, 0, 0x02, 0x01, 0, 0x80, 9, 9};
    dataset.AddNew()->Set(0x0040, 0xDB73, DCMOBJ_VR_UL, sizeof bytes, bytes);
    CDcmSR_DocumentRelationshipMacro relationship;
    relationship.m_referencedContentItems.AddTail(42);
    ASSERT_EQ(relationship.ReadDataset(&dataset, 0), S_OK);
    ASSERT_EQ(relationship.m_referencedContentItems.GetCount(), 2);
    EXPECT_EQ(relationship.m_referencedContentItems.GetHead(), 1u);
    EXPECT_EQ(relationship.m_referencedContentItems.GetTail(), 0x80000102u);
}

// A UL element of length 0 gives an empty identifier list, and the read still succeeds.
TEST(RelationshipRead, EmptyReferencedIdentifiersGiveNone)
{
    CDcmObj_ItemList dataset;
    dataset.AddNew()->Set(0x0040, 0xDB73, DCMOBJ_VR_UL, 0, nullptr);
    CDcmSR_DocumentRelationshipMacro relationship;
    ASSERT_EQ(relationship.ReadDataset(&dataset, 0), S_OK);
    EXPECT_TRUE(relationship.m_referencedContentItems.IsEmpty());
}

// A Content Sequence item holding a TEXT item.
CDcmObj_SqItem* AddTextChild(CDcmObj_Item& sequence, const char* text)
{
    // Each child gets a relationship, a value type, a concept name and a text value, so that it
    // reads on its own as a content item.
    CDcmObj_SqItem* item = sequence.AddSqItem();
    AddText(*item, 0x0040, 0xA010, DCMOBJ_VR_CS, "CONTAINS");
    AddValueType(*item, "TEXT");
    AddCode(*item, 0x0040, 0xA043, "121106", "DCM", "Comment");
    AddText(*item, 0x0040, 0xA160, DCMOBJ_VR_UT, text);
    return item;
}

// Children are read in sequence order, and each one's own content sequence is read recursively.
// They are marked as non-root. With mode 0 the data set keeps its one sequence and that sequence
// keeps both items.
TEST(RelationshipRead, ReadsChildrenInOrderAndRecursively)
{
    CDcmObj_ItemList dataset;
    CDcmObj_Item* sequence = AddSequence(dataset, 0x0040, 0xA730);
    AddTextChild(*sequence, "first");
    CDcmObj_SqItem* second = AddTextChild(*sequence, "second");
    AddTextChild(*AddSequence(*second, 0x0040, 0xA730), "grandchild");
    CDcmSR_DocumentRelationshipMacro relationship;
    ASSERT_EQ(relationship.ReadDataset(&dataset, 0), S_OK);
    ASSERT_EQ(relationship.m_children.GetCount(), 2);
    CString text;
    ASSERT_EQ(relationship.m_children.GetHead()->GetTextValue(text), S_OK);
    EXPECT_STREQ(text, "first");
    const CDcmSR_modSRContentItem* last = relationship.m_children.GetTail();
    EXPECT_FALSE(last->m_isRoot);
    EXPECT_EQ(last->m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_CONTAINS);
    ASSERT_EQ(last->GetChildCount(), 1);
    ASSERT_EQ(last->GetChildAt(0)->GetTextValue(text), S_OK);
    EXPECT_STREQ(text, "grandchild");
    EXPECT_EQ(dataset.GetCount(), 1);
    EXPECT_EQ(sequence->GetSqItemCount(), 2);
}

// Reading stops at the first child that fails: the child read before it is kept, the failing one
// and the one after are not added, and the identifiers placed after the sequence are not read
// either.
TEST(RelationshipRead, FailingChildIsDroppedAndEndsTheRead)
{
    CDcmObj_ItemList dataset;
    CDcmObj_Item* sequence = AddSequence(dataset, 0x0040, 0xA730);
    AddTextChild(*sequence, "kept");
    AddValueType(*sequence->AddSqItem(), "WAVEFORM");
    AddTextChild(*sequence, "never read");
    const BYTE id[4] = {7, 0, 0, 0};
    dataset.AddNew()->Set(0x0040, 0xDB73, DCMOBJ_VR_UL, sizeof id, id);
    CDcmSR_DocumentRelationshipMacro relationship;
    EXPECT_EQ(relationship.ReadDataset(&dataset, 0), E_FAIL);
    EXPECT_EQ(relationship.m_children.GetCount(), 1);
    EXPECT_TRUE(relationship.m_referencedContentItems.IsEmpty());
}

// Extract mode removes every attribute the part reads: the relationship, the observation time, the
// content sequence and the identifiers. The unrelated 0xE001 element is left as the only item.
TEST(RelationshipRead, ExtractTakesEveryAttributeItUses)
{
    CDcmObj_ItemList dataset;
    AddText(dataset, 0x0040, 0xA010, DCMOBJ_VR_CS, "CONTAINS");
    AddText(dataset, 0x0040, 0xA032, DCMOBJ_VR_DT, "20150528103000");
    AddTextChild(*AddSequence(dataset, 0x0040, 0xA730), "child");
    const BYTE id[4] = {7, 0, 0, 0};
    dataset.AddNew()->Set(0x0040, 0xDB73, DCMOBJ_VR_UL, sizeof id, id);
    AddText(dataset, 0x0040, 0xE001, DCMOBJ_VR_CS, "stays");
    CDcmSR_DocumentRelationshipMacro relationship;
    ASSERT_EQ(relationship.ReadDataset(&dataset, 1), S_OK);
    EXPECT_EQ(relationship.m_children.GetCount(), 1);
    EXPECT_EQ(relationship.m_referencedContentItems.GetCount(), 1);
    ASSERT_EQ(dataset.GetCount(), 1);
    EXPECT_EQ(dataset.GetHead()->GetElement(), 0xE001);
}

// A chain of nested Content Sequences, levels deep below the top data set.
void BuildChain(CDcmObj_ItemList& dataset, int levels)
{
    // Each level moves current into the item it just added, so the next sequence nests inside it.
    // Every item is a CONTAINER so that it reads without a value.
    CDcmObj_ItemList* current = &dataset;
    for (int level = 0; level < levels; ++level) {
        CDcmObj_SqItem* item = AddSequence(*current, 0x0040, 0xA730)->AddSqItem();
        AddValueType(*item, "CONTAINER");
        current = item;
    }
}

// A chain exactly kMaxContentDepth levels below the top reads. One level more makes the whole read
// fail, not just the deepest child.
TEST(RelationshipRead, NestingIsBounded)
{
    const int limit = CDcmSR_DocumentRelationshipMacro::kMaxContentDepth;
    CDcmObj_ItemList deepest;
    BuildChain(deepest, limit);
    CDcmSR_modSRContentItem root;
    // The top value type is added after the chain; the earlier image test shows attributes are
    // found by tag, so their order in the list does not matter.
    AddValueType(deepest, "CONTAINER");
    EXPECT_EQ(root.ReadDataset(&deepest, 0), S_OK);

    CDcmObj_ItemList tooDeep;
    AddValueType(tooDeep, "CONTAINER");
    BuildChain(tooDeep, limit + 1);
    EXPECT_EQ(root.ReadDataset(&tooDeep, 0), E_FAIL);
}

// A default part writes nothing at all, not even empty sequences.
TEST(RelationshipWrite, NothingForAnEmptyPart)
{
    CDcmSR_DocumentRelationshipMacro relationship;
    CDcmObj_ItemList dataset;
    ASSERT_EQ(relationship.WriteDataset(&dataset, 0), S_OK);
    EXPECT_EQ(dataset.GetCount(), 0);
}

TEST(RelationshipWrite, RelationshipOutsideTheTableIsLeftOut)
{
    // Unknown relationship codes are skipped with S_OK, unlike unknown value types, which make the
    // content write fail.
    for (const DCMSR_RELATIONSHIP code : {-1, 7, 100}) {
        CDcmSR_DocumentRelationshipMacro relationship;
        relationship.m_relationshipType = code;
        CDcmObj_ItemList dataset;
        ASSERT_EQ(relationship.WriteDataset(&dataset, 0), S_OK);
        EXPECT_EQ(dataset.GetCount(), 0) << code;
    }
}

TEST(RelationshipWrite, WritesEveryPartInOrder)
{
    CDcmSR_DocumentRelationshipMacro relationship;
    relationship.m_relationshipType = DCMSR_RELATIONSHIP_HAS_ACQ_CONTEXT;
    relationship.m_observationDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    relationship.m_referencedContentItems.AddTail(1);
    relationship.m_referencedContentItems.AddTail(0x01020304);
    CDcmObj_ItemList dataset;
    AddText(dataset, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    ASSERT_EQ(relationship.WriteDataset(&dataset, 1), S_OK);
    // Four items: the character set, the relationship, the observation time and the identifiers.
    // No content sequence is written because there are no children.
    ASSERT_EQ(dataset.GetCount(), 4);
    EXPECT_EQ(TextOf(dataset, 0x0040, 0xA010), "HAS ACQ CONTEXT");
    EXPECT_EQ(TextOf(dataset, 0x0040, 0xA032), "20150528103000");
    const CDcmObj_Item* ids = dataset.GetTail();
    EXPECT_EQ(ids->GetElement(), 0xDB73);
    EXPECT_EQ(ids->GetVR(), DCMOBJ_VR_UL);
    ASSERT_EQ(ids->GetLength(), 8u);
    // Each UL value is stored little-endian: 1 becomes 01 00 00 00, and 0x01020304 becomes 04 03
    // 02 01.
    const BYTE expected[8] = {1, 0, 0, 0, 4, 3, 2, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ids->GetValue()[i], expected[i]) << i;
}

// Children added through AddChild are written by the parent's relationship part as content
// sequence items, in the order they were added, under a sequence of undefined length.
TEST(RelationshipWrite, ChildrenBecomeContentSequenceItems)
{
    CDcmSR_modSRContentItem parent;
    for (const char* text : {"one", "two"}) {
        CDcmSR_modSRContentItem* child = parent.AddChild();
        child->SetRelationshipType(DCMSR_RELATIONSHIP_CONTAINS);
        child->SetTextValue(DCMSR_VALUETYPE_TEXT, text);
    }
    CDcmObj_ItemList dataset;
    ASSERT_EQ(parent.m_relationship.WriteDataset(&dataset, 0), S_OK);
    const CDcmObj_Item* sequence = FindElement(dataset, 0x0040, 0xA730);
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->GetLength(), CDcmObj_Item::kUndefinedLength);
    ASSERT_EQ(sequence->GetSqItemCount(), 2);
    POSITION position = nullptr;
    sequence->GetFirstSqItem(position);
    EXPECT_EQ(TextOf(*sequence->GetNextSqItem(position), 0x0040, 0xA160), "two");
}

TEST(RelationshipWrite, FailingChildFailsTheWrite)
{
    CDcmSR_modSRContentItem parent;
    // This child's value type, 12, cannot be written, and its failure is passed up through the
    // parent's write.
    parent.AddChild()->SetValueType(12);
    CDcmObj_ItemList dataset;
    EXPECT_EQ(parent.m_relationship.WriteDataset(&dataset, 0), E_FAIL);
}

TEST(RelationshipReset, EmptiesEverything)
{
    CDcmSR_modSRContentItem item;
    item.AddChild();
    item.m_relationship.m_relationshipType = 3;
    item.m_relationship.m_referencedContentItems.AddTail(1);
    item.m_relationship.m_observationDateTime = COleDateTime(2015, 5, 28, 10, 30, 0);
    // Resetting only the relationship part also drops the item's children, which shows the
    // children belong to that part.
    item.m_relationship.Reset();
    EXPECT_EQ(item.GetChildCount(), 0);
    EXPECT_EQ(item.m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_NONE);
    EXPECT_TRUE(item.m_relationship.m_referencedContentItems.IsEmpty());
    EXPECT_EQ(item.m_relationship.m_observationDateTime.GetStatus(), COleDateTime::null);
}

}  // namespace
}  // namespace Dicom::DicomSR
