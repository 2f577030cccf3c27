// Tests of the content item: tree, setters, getters, and whole items through data sets and streams.
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"

#include "dicom/sr/content/DcmSRCodedConceptTables.h"

#include "DcmSRContentTestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;

// Exercises the content item of a structured report through its public members and fields: the
// child tree and its cursor, the setters and getters of each value kind, and whole items written
// to and read from data sets. The fixture gives each tree test a fresh parent, while the other
// tests build their own items. Parameterised suites drive the concept lookup and the by-reference
// reading through case tables. BuildTree and ExpectTree work as a pair, so the round-trip tests
// compare the tree read back against the tree written. One round trip goes straight through a data
// set and the other through an explicit little-endian byte stream.
class ContentItemTree : public testing::Test {
protected:
    CDcmSR_modSRContentItem parent;
};

TEST_F(ContentItemTree, NewItemIsEmpty)
{
    // Starts at 0, which is a valid row, so the check below proves that a failed lookup writes the
    // not-found value rather than leaving the argument alone.
    int index = 0;
    EXPECT_EQ(parent.GetConceptIndex(index), E_FAIL);
    EXPECT_EQ(index, DCMR_CONCEPT_NOT_FOUND);
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(parent.GetFirstChildPosition(), nullptr);
    EXPECT_EQ(parent.GetChildAt(0), nullptr);
    // A new item is not a root; root handling comes on only when this field is set, as the write
    // and read tests do.
    EXPECT_FALSE(parent.m_isRoot);
    EXPECT_EQ(parent.m_content.m_valueType, DCMSR_VALUETYPE_NONE);
    EXPECT_EQ(parent.m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_NONE);
}

TEST_F(ContentItemTree, ChildrenInOrderThroughCursorAndIndex)
{
    CDcmSR_modSRContentItem* a = parent.AddChild();
    CDcmSR_modSRContentItem* b = parent.AddChild();
    EXPECT_EQ(parent.GetChildCount(), 2);
    EXPECT_EQ(parent.GetChildAt(0), a);
    EXPECT_EQ(parent.GetChildAt(1), b);
    // Indexes past the end and below zero both give null rather than failing.
    EXPECT_EQ(parent.GetChildAt(2), nullptr);
    EXPECT_EQ(parent.GetChildAt(-1), nullptr);
    // The cursor walks the parent's children but is advanced through a different item below, so
    // the position alone carries the walk, whatever item it is passed to.
    POSITION position = parent.GetFirstChildPosition();
    CDcmSR_modSRContentItem other;
    EXPECT_EQ(other.GetNextChild(position), a);
    EXPECT_EQ(other.GetNextChild(position), b);
    // After the last child the cursor is null, and a further call with it returns null.
    EXPECT_EQ(position, nullptr);
    EXPECT_EQ(parent.GetNextChild(position), nullptr);
}

TEST_F(ContentItemTree, RemoveChild)
{
    CDcmSR_modSRContentItem* a = parent.AddChild();
    CDcmSR_modSRContentItem* b = parent.AddChild();
    CDcmSR_modSRContentItem stranger;
    // A null child counts as nothing to remove and succeeds, while an item that is not a child
    // fails.
    EXPECT_EQ(parent.RemoveChild(nullptr), S_OK);
    EXPECT_EQ(parent.RemoveChild(&stranger), E_FAIL);
    EXPECT_EQ(parent.RemoveChild(a), S_OK);
    EXPECT_EQ(parent.GetChildCount(), 1);
    // Removing the first child moves the second to index 0.
    EXPECT_EQ(parent.GetChildAt(0), b);
    EXPECT_EQ(parent.RemoveAllChildren(), S_OK);
    EXPECT_EQ(parent.GetChildCount(), 0);
    // An emptied parent still refuses an item it never held.
    EXPECT_EQ(parent.RemoveChild(&stranger), E_FAIL);
}

TEST_F(ContentItemTree, ClearResetsBothPartsAndTheRootMark)
{
    parent.m_isRoot = true;
    parent.SetTextValue(DCMSR_VALUETYPE_TEXT, "x");
    parent.SetRelationshipType(DCMSR_RELATIONSHIP_CONTAINS);
    // A grandchild is added too, so Clear has a whole subtree to drop and not just one level.
    parent.AddChild()->AddChild();
    parent.Clear();
    EXPECT_FALSE(parent.m_isRoot);
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(parent.m_content.m_valueType, DCMSR_VALUETYPE_NONE);
    // Clear drops the value as well as the value type.
    EXPECT_FALSE(parent.m_content.m_hasValue);
    EXPECT_EQ(parent.m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_NONE);
}

TEST_F(ContentItemTree, ReferencedIdentifiersOnlyWithoutChildren)
{
    CList<UINT> ids;
    ids.AddTail(3);
    // Identifiers are accepted while the item has no children.
    EXPECT_EQ(parent.SetReferencedContentItem(ids), S_OK);
    EXPECT_EQ(parent.m_relationship.m_referencedContentItems.GetCount(), 1);
    parent.AddChild();
    // Once a child exists a non-empty list is refused, and the refusal also empties the list
    // stored by the earlier call.
    EXPECT_EQ(parent.SetReferencedContentItem(ids), E_FAIL);
    EXPECT_TRUE(parent.m_relationship.m_referencedContentItems.IsEmpty());
    CList<UINT> none;
    // An empty list is accepted even with a child present.
    EXPECT_EQ(parent.SetReferencedContentItem(none), S_OK);
}

// One case of the concept-name lookup: the code value put into the item's first concept-name
// entry, and the result and index the lookup must give.
struct ConceptCase {
    const char* name;
    const char* codeValue;
    HRESULT result;
    int index;
};

class ConceptIndexTest : public testing::TestWithParam<ConceptCase> {};

TEST_P(ConceptIndexTest, LooksUpTheTrimmedCodeValue)
{
    const ConceptCase& c = GetParam();
    CDcmSR_modSRContentItem item;
    item.m_content.m_conceptName.AddNew()->codeValue = c.codeValue;
    // Starts at -7, a value no case expects, so each case shows that the index is always written.
    int index = -7;
    EXPECT_EQ(item.GetConceptIndex(index), c.result);
    EXPECT_EQ(index, c.index);
}

// Blanks and tabs around a code value are trimmed before the lookup. A code that sits only in
// another table fails with the not-found index, and so does a code that trims to nothing. Row 120
// is the last of the concept-name table's 121 rows.
INSTANTIATE_TEST_SUITE_P(Concepts, ConceptIndexTest,
                         testing::Values(ConceptCase{"ReportRoot", "113701", S_OK, 0},
                                         ConceptCase{"BlanksAround", "  113701 \t", S_OK, 0},
                                         ConceptCase{"LastRow", "113789", S_OK, 120},
                                         ConceptCase{"NotInTable", "113853", E_FAIL, DCMR_CONCEPT_NOT_FOUND},
                                         ConceptCase{"Blank", "   ", E_FAIL, DCMR_CONCEPT_NOT_FOUND}),
                         [](const testing::TestParamInfo<ConceptCase>& info) { return std::string(info.param.name); });

TEST(ContentItemSetters, ConceptNameFromRowOrStrings)
{
    CDcmSR_modSRContentItem item;
    // A null row is an invalid argument, not a plain failure.
    EXPECT_EQ(item.SetConceptName(nullptr), E_INVALIDARG);
    ASSERT_EQ(item.SetConceptName(&DCMR_CONCEPT_NAMES[25]), S_OK);
    int index = 0;
    EXPECT_EQ(item.GetConceptIndex(index), S_OK);
    EXPECT_EQ(index, 25);
    // The row's coding scheme version is copied along with its code value.
    EXPECT_STREQ(item.m_content.m_conceptName.GetHead()->codingSchemeVersion, "01");
    // Setting from strings replaces the earlier concept name rather than adding a second entry;
    // G-C0E8 is row 2 of the table, which the index check confirms.
    ASSERT_EQ(item.SetConceptName("G-C0E8", "Has Intent", "SRT", nullptr), S_OK);
    EXPECT_EQ(item.m_content.m_conceptName.GetCount(), 1);
    EXPECT_EQ(item.GetConceptIndex(index), S_OK);
    EXPECT_EQ(index, 2);
    // An empty code value is refused and leaves the concept name empty, so the refusal also
    // removes the previous name.
    EXPECT_EQ(item.SetConceptName("", "Nothing", "SRT", nullptr), E_FAIL);
    EXPECT_TRUE(item.m_content.m_conceptName.IsEmpty());
}

TEST(ContentItemSetters, RefusedTextKeepsTheValueTypeAndNoValue)
{
    CDcmSR_modSRContentItem item;
    ASSERT_EQ(item.SetTextValue(DCMSR_VALUETYPE_TEXT, "before"), S_OK);
    // These refusals still switch the value type to UIDREF, as the check after them shows, but
    // they store no value, so the getter fails.
    EXPECT_EQ(item.SetTextValue(DCMSR_VALUETYPE_UIDREF, ""), E_FAIL);
    EXPECT_EQ(item.SetTextValue(DCMSR_VALUETYPE_UIDREF, nullptr), E_FAIL);
    EXPECT_EQ(item.m_content.m_valueType, DCMSR_VALUETYPE_UIDREF);
    CString text;
    EXPECT_EQ(item.GetTextValue(text), E_FAIL);
    ASSERT_EQ(item.SetTextValue(DCMSR_VALUETYPE_UIDREF, "1.2.3"), S_OK);
    ASSERT_EQ(item.GetTextValue(text), S_OK);
    EXPECT_STREQ(text, "1.2.3");
}

TEST(ContentItemSetters, CodeValue)
{
    CDcmSR_modSRContentItem item;
    EXPECT_EQ(item.SetCodeValue(nullptr), E_INVALIDARG);
    // Even the refused null row has set the value type to CODE.
    EXPECT_EQ(item.m_content.m_valueType, DCMSR_VALUETYPE_CODE);
    EXPECT_EQ(item.SetCodeValue("", "m", "d", "v"), E_FAIL);
    CDcmSR_modSRContentItem::CodeList codes;
    EXPECT_EQ(item.GetCodeValue(codes), E_FAIL);
    ASSERT_EQ(item.SetCodeValue(&DCMR_PLANES[2]), S_OK);
    // The string form replaces the row set just before it; the null meaning becomes empty, as the
    // getter shows below.
    ASSERT_EQ(item.SetCodeValue("113620", nullptr, "DCM", nullptr), S_OK);
    EXPECT_EQ(item.m_content.m_conceptCode.GetCount(), 1);
    // The caller's list already holds two entries. The getter writes the item's code into the head
    // and leaves the tail alone, so the count stays 2.
    codes.AddNew()->codeValue = "old";
    codes.AddNew()->codeValue = "second";
    ASSERT_EQ(item.GetCodeValue(codes), S_OK);
    ASSERT_EQ(codes.GetCount(), 2);
    EXPECT_STREQ(codes.GetHead()->codeValue, "113620");
    EXPECT_TRUE(codes.GetHead()->codeMeaning.IsEmpty());
    EXPECT_STREQ(codes.GetTail()->codeValue, "second");
}

TEST(ContentItemSetters, DateTimeValue)
{
    CDcmSR_modSRContentItem item;
    COleDateTime value;
    // A zero date counts as no date and is refused, and so is a date whose status is marked
    // invalid.
    EXPECT_EQ(item.SetDateTimeValue(DCMSR_VALUETYPE_DATE, COleDateTime(0.0)), E_FAIL);
    COleDateTime invalid(2015, 5, 28, 0, 0, 0);
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(item.SetDateTimeValue(DCMSR_VALUETYPE_DATE, invalid), E_FAIL);
    EXPECT_EQ(item.GetDateTimeValue(value), E_FAIL);
    const COleDateTime date(2015, 5, 28, 0, 0, 0);
    ASSERT_EQ(item.SetDateTimeValue(DCMSR_VALUETYPE_DATE, date), S_OK);
    ASSERT_EQ(item.GetDateTimeValue(value), S_OK);
    EXPECT_EQ(value, date);
    CString text;
    // A date item has no text value, so the text getter fails on it.
    EXPECT_EQ(item.GetTextValue(text), E_FAIL);
}

TEST(ContentItemSetters, NumericWithUnitIgnoresTheQualifier)
{
    CDcmSR_modSRContentItem item;
    // When both a unit and a qualifier are given, the qualifier is dropped and only the unit is
    // kept.
    ASSERT_EQ(item.SetNumericValue(5.0, &DCMR_UNITS[5], &DCMR_QUALIFIERS[10]), S_OK);
    EXPECT_FALSE(item.m_content.m_numeric.HasQualifier());
    double value = 0.0;
    int unit = -1;
    // Primed with x to show that the getter clears the qualifier when there is none.
    CString qualifier = "x";
    ASSERT_EQ(item.GetNumericValue(value, unit, qualifier), S_OK);
    EXPECT_EQ(value, 5.0);
    EXPECT_EQ(unit, 5);
    EXPECT_TRUE(qualifier.IsEmpty());
}

TEST(ContentItemSetters, NumericWithQualifierOnly)
{
    CDcmSR_modSRContentItem item;
    ASSERT_EQ(item.SetNumericValue(5.0, &DCMR_UNITS[5], nullptr), S_OK);
    // The qualifier-only call replaces the earlier unit value outright. The numeric part then
    // counts as empty and reads back as value 0.0 and unit 0, even though 5.0 was passed.
    ASSERT_EQ(item.SetNumericValue(5.0, nullptr, &DCMR_QUALIFIERS[10]), S_OK);
    EXPECT_TRUE(item.m_content.m_numeric.IsEmpty());
    double value = 9.0;
    int unit = 9;
    CString qualifier;
    ASSERT_EQ(item.GetNumericValue(value, unit, qualifier), S_OK);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(unit, 0);
    // 114010 is the code value of qualifier row 10.
    EXPECT_STREQ(qualifier, "114010");
}

TEST(ContentItemSetters, NumericRefusals)
{
    CDcmSR_modSRContentItem item;
    // Giving neither a unit nor a qualifier is an invalid argument. A row with an empty code value
    // in either place is refused with E_FAIL instead.
    EXPECT_EQ(item.SetNumericValue(1.0, nullptr, nullptr), E_INVALIDARG);
    const DCMR_CODEDEF badUnit = {"", "none", "UCUM", nullptr};
    EXPECT_EQ(item.SetNumericValue(1.0, &badUnit, nullptr), E_FAIL);
    EXPECT_TRUE(item.m_content.m_numeric.IsEmpty());
    EXPECT_EQ(item.SetNumericValue(1.0, nullptr, &badUnit), E_FAIL);
    EXPECT_FALSE(item.m_content.m_numeric.HasQualifier());
    double value = 0.0;
    int unit = 0;
    CString qualifier;
    // After both refusals the item holds no numeric value to get.
    EXPECT_EQ(item.GetNumericValue(value, unit, qualifier), E_FAIL);
}

TEST(ContentItemSetters, NumericWithUnitOutsideTheTableFailsToGet)
{
    CDcmSR_modSRContentItem item;
    // A unit that has a code value but is not in the units table is still stored.
    const DCMR_CODEDEF furlong = {"[fur_us]", "furlong", "UCUM", nullptr};
    ASSERT_EQ(item.SetNumericValue(3.0, &furlong, nullptr), S_OK);
    double value = 0.0;
    int unit = 4;
    CString qualifier;
    // The getter fails because the unit has no row index, yet it still returns the value 3.0 and
    // resets the unit index from 4 to 0.
    EXPECT_EQ(item.GetNumericValue(value, unit, qualifier), E_FAIL);
    EXPECT_EQ(value, 3.0);
    EXPECT_EQ(unit, 0);
}

TEST(ContentItemSetters, ReferencedSop)
{
    CDcmSR_modSRContentItem item;
    // An empty instance UID or a null class UID is refused, which leaves nothing for the getter.
    EXPECT_EQ(item.SetReferencedSOP(DCMSR_VALUETYPE_IMAGE, "1.2", ""), E_FAIL);
    EXPECT_EQ(item.SetReferencedSOP(DCMSR_VALUETYPE_IMAGE, nullptr, "3.4"), E_FAIL);
    CString sopClass, sopInstance;
    EXPECT_EQ(item.GetReferencedSOP(sopClass, sopInstance), E_FAIL);
    // COMPOSITE is accepted as well as IMAGE for a SOP reference.
    ASSERT_EQ(item.SetReferencedSOP(DCMSR_VALUETYPE_COMPOSITE, "1.2", "3.4"), S_OK);
    ASSERT_EQ(item.GetReferencedSOP(sopClass, sopInstance), S_OK);
    EXPECT_STREQ(sopClass, "1.2");
    EXPECT_STREQ(sopInstance, "3.4");
}

TEST(ContentItemSetters, ContainerAndObservationTime)
{
    CDcmSR_modSRContentItem item;
    // Both are primed with 7 so the check after the successful get shows that they are
    // overwritten.
    int continuity = 7, templateId = 7;
    EXPECT_EQ(item.GetContainerTemplate(continuity, templateId), E_FAIL);
    ASSERT_EQ(item.SetContainerTemplate(1, 10001), S_OK);
    ASSERT_EQ(item.GetContainerTemplate(continuity, templateId), S_OK);
    EXPECT_EQ(continuity, 1);
    EXPECT_EQ(templateId, 10001);

    ASSERT_EQ(item.SetObservationDateTime(COleDateTime(2015, 5, 28, 10, 30, 0)), S_OK);
    EXPECT_EQ(item.m_relationship.m_observationDateTime.GetStatus(), COleDateTime::valid);
    // A zero date is accepted here and stored as a null observation time, which clears the earlier
    // one, unlike the date value setter, which refuses it.
    ASSERT_EQ(item.SetObservationDateTime(COleDateTime(0.0)), S_OK);
    EXPECT_EQ(item.m_relationship.m_observationDateTime.GetStatus(), COleDateTime::null);
}

TEST(ContentItemWrite, RootRefusesRelationshipAndIdentifiers)
{
    CDcmSR_modSRContentItem root;
    root.m_isRoot = true;
    // The root gets a container template; after writing, its value type reads CONTAINER.
    root.SetContainerTemplate(0, 10001);
    CDcmObj_ItemList dataset;
    // The data set starts with one element, so a count of 1 after the refused write shows that
    // nothing was added.
    AddValueType(dataset, "TEXT");
    root.SetRelationshipType(DCMSR_RELATIONSHIP_CONTAINS);
    // A root may carry neither a relationship type nor referenced identifiers; either one makes
    // the write fail.
    EXPECT_EQ(root.WriteDataset(&dataset, 0), E_FAIL);
    EXPECT_EQ(dataset.GetCount(), 1);
    root.SetRelationshipType(DCMSR_RELATIONSHIP_NONE);
    root.m_relationship.m_referencedContentItems.AddTail(1);
    EXPECT_EQ(root.WriteDataset(&dataset, 0), E_FAIL);
    root.m_relationship.m_referencedContentItems.RemoveAll();
    ASSERT_EQ(root.WriteDataset(&dataset, 0), S_OK);
    // The value type found after writing is CONTAINER rather than the preloaded TEXT, and no
    // relationship element is written for the root.
    EXPECT_EQ(TextOf(dataset, 0x0040, 0xA040), "CONTAINER");
    EXPECT_EQ(FindElement(dataset, 0x0040, 0xA010), nullptr);
}

TEST(ContentItemWrite, RefusedTextStillWritesAnEmptyValue)
{
    CDcmSR_modSRContentItem item;
    // The refused set leaves the value type UIDREF with no value.
    item.SetTextValue(DCMSR_VALUETYPE_UIDREF, "");
    CDcmObj_ItemList dataset;
    // Writing still succeeds and puts out the value element with zero length rather than leaving
    // it out.
    ASSERT_EQ(item.WriteDataset(&dataset, 0), S_OK);
    const CDcmObj_Item* uid = FindElement(dataset, 0x0040, 0xA124);
    ASSERT_NE(uid, nullptr);
    EXPECT_EQ(uid->GetLength(), 0u);
}

// An item whose target is denoted by reference has no Value Type of its own: it is read as such when
// it names its target by Referenced Content Item Identifier, and written back as it was read.
struct ByReferenceCase {
    const char* name;
    const char* valueType;  // null for no Value Type element
    int identifierBytes;    // of the three identifiers 1, 2, 3; -1 for no identifier element
    // What ReadDataset must return for this data set.
    HRESULT result;
    // Whether the item must then read as one denoted by reference.
    bool byReference;
};

class ContentItemByReference : public testing::TestWithParam<ByReferenceCase> {
protected:
    // Three UL identifiers in four-byte little-endian form; each case writes only the first
    // identifierBytes bytes.
    static constexpr BYTE kIdentifiers[12] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};

    void SetUp() override
    {
        // Every case has the relationship type, so the cases differ only in the value type and
        // identifier elements.
        AddText(dataset, 0x0040, 0xA010, Dicom::DicomObjects::DCMOBJ_VR_CS, "INFERRED FROM");
        if (GetParam().valueType)
            AddValueType(dataset, GetParam().valueType);
        // A count of -1 leaves the identifier element out; any other count writes that many
        // leading bytes.
        if (GetParam().identifierBytes >= 0)
            dataset.AddNew()->Set(0x0040, 0xDB73, Dicom::DicomObjects::DCMOBJ_VR_UL,
                                  static_cast<UINT>(GetParam().identifierBytes), kIdentifiers);
    }

    CDcmObj_ItemList dataset;
};

TEST_P(ContentItemByReference, IsReadWithItsRelationshipAndIdentifiers)
{
    CDcmSR_modSRContentItem item;
    ASSERT_EQ(item.ReadDataset(&dataset, 0), GetParam().result);
    // The by-reference cases go on to check what was read and what is written back; the others
    // stop after the result and the flag.
    EXPECT_EQ(item.IsByReference(), GetParam().byReference);
    if (!GetParam().byReference)
        return;
    EXPECT_EQ(item.m_content.m_valueType, DCMSR_VALUETYPE_NONE);
    EXPECT_EQ(item.m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_INFERRED_FROM);
    std::vector<UINT> ids;
    for (POSITION position = item.m_relationship.m_referencedContentItems.GetHeadPosition(); position;)
        ids.push_back(item.m_relationship.m_referencedContentItems.GetNext(position));
    // 12 bytes give 1, 2, 3 and 8 bytes give 1, 2; these are the only two by-reference cases.
    const std::vector<UINT> expected = GetParam().identifierBytes == 12 ? std::vector<UINT>{1, 2, 3}
                                                                         : std::vector<UINT>{1, 2};
    EXPECT_EQ(ids, expected);
    int index = 0;
    EXPECT_EQ(item.GetConceptIndex(index), E_FAIL) << "no concept name: the templates pass it over";

    CDcmObj_ItemList written;
    ASSERT_EQ(item.WriteDataset(&written, 0), S_OK);
    // Two elements: the relationship type and the identifiers, with no value type and no concept
    // name.
    ASSERT_EQ(written.GetCount(), 2) << "the relationship part alone";
    EXPECT_EQ(TextOf(written, 0x0040, 0xA010), "INFERRED FROM");
    const CDcmObj_Item* identifiers = FindElement(written, 0x0040, 0xDB73);
    ASSERT_NE(identifiers, nullptr);
    // Each identifier is written back as four bytes, so two identifiers give the first 8 bytes of
    // the table.
    EXPECT_EQ(std::vector<BYTE>(identifiers->GetValue(), identifiers->GetValue() + identifiers->GetLength()),
              std::vector<BYTE>(kIdentifiers, kIdentifiers + 4 * expected.size()));
}

// An empty value type counts as none. The read fails without identifiers, or with only 2 bytes,
// which is too few for one four-byte identifier. An item with a value type of its own reads
// normally and is not by reference, even with identifiers.
INSTANTIATE_TEST_SUITE_P(
    Items, ContentItemByReference,
    testing::Values(ByReferenceCase{"NoValueType", nullptr, 12, S_OK, true},
                    ByReferenceCase{"EmptyValueType", "", 8, S_OK, true},
                    ByReferenceCase{"NoIdentifier", nullptr, -1, E_FAIL, false},
                    ByReferenceCase{"IdentifierCutShort", nullptr, 2, E_FAIL, false},
                    ByReferenceCase{"ValueTypeOfItsOwn", "CODE", 12, S_OK, false}),
    [](const testing::TestParamInfo<ByReferenceCase>& info) { return std::string(info.param.name); });

TEST(ContentItemByReference, RootIsNeverByReference)
{
    CDcmObj_ItemList dataset;
    const BYTE identifier[4] = {1, 0, 0, 0};
    // The data set holds only an identifier, which is what marks a non-root item as by reference.
    dataset.AddNew()->Set(0x0040, 0xDB73, Dicom::DicomObjects::DCMOBJ_VR_UL, sizeof identifier, identifier);
    CDcmSR_modSRContentItem root;
    root.m_isRoot = true;
    // A root refuses this, and the read fails.
    EXPECT_EQ(root.ReadDataset(&dataset, 1), E_FAIL);
}

// A small report tree: a root container with a code, a number with a child text and an image.
void BuildTree(CDcmSR_modSRContentItem& root)
{
    // The root gets row 0 of the concept names, a container template and three children, each with
    // a different kind of value.
    root.m_isRoot = true;
    root.SetContainerTemplate(0, 10001);
    root.SetConceptName(&DCMR_CONCEPT_NAMES[0]);
    CDcmSR_modSRContentItem* code = root.AddChild();
    code->SetRelationshipType(DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD);
    code->SetConceptName(&DCMR_CONCEPT_NAMES[4]);
    code->SetCodeValue(&DCMR_SCOPES[0]);
    CDcmSR_modSRContentItem* number = root.AddChild();
    number->SetRelationshipType(DCMSR_RELATIONSHIP_CONTAINS);
    number->SetConceptName(&DCMR_CONCEPT_NAMES[40]);
    // Unit row 2 with no qualifier, so the getter in ExpectTree gives unit 2.
    number->SetNumericValue(0.000125, &DCMR_UNITS[2], nullptr);
    number->SetObservationDateTime(COleDateTime(2015, 5, 28, 10, 30, 0));
    // The text note is a grandchild, so the round trip also covers nesting below the first level.
    CDcmSR_modSRContentItem* note = number->AddChild();
    note->SetRelationshipType(DCMSR_RELATIONSHIP_HAS_PROPERTIES);
    note->SetTextValue(DCMSR_VALUETYPE_TEXT, "measured");
    CDcmSR_modSRContentItem* image = root.AddChild();
    image->SetRelationshipType(DCMSR_RELATIONSHIP_CONTAINS);
    image->SetReferencedSOP(DCMSR_VALUETYPE_IMAGE, "1.2.840.10008.5.1.4.1.1.1", "1.2.3.4");
    CList<UINT> ids;
    ids.AddTail(1);
    ids.AddTail(2);
    // This is accepted because the image item has no children; ExpectTree checks its two
    // identifiers after the round trip.
    image->SetReferencedContentItem(ids);
}

void ExpectTree(CDcmSR_modSRContentItem& root)
{
    int index = 0;
    ASSERT_EQ(root.GetConceptIndex(index), S_OK);
    EXPECT_EQ(index, 0);
    // Continuity is not checked here; only the template must survive.
    int continuity = -5, templateId = 0;
    ASSERT_EQ(root.GetContainerTemplate(continuity, templateId), S_OK);
    EXPECT_EQ(templateId, 10001);
    ASSERT_EQ(root.GetChildCount(), 3);

    CDcmSR_modSRContentItem::CodeList codes;
    ASSERT_EQ(root.GetChildAt(0)->GetCodeValue(codes), S_OK);
    // 113014 is the code value of scope row 0, which BuildTree set.
    EXPECT_STREQ(codes.GetHead()->codeValue, "113014");
    EXPECT_EQ(root.GetChildAt(0)->m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_HAS_CONCEPT_MOD);

    CDcmSR_modSRContentItem* number = root.GetChildAt(1);
    double value = 0.0;
    int unit = -1;
    CString qualifier;
    ASSERT_EQ(number->GetNumericValue(value, unit, qualifier), S_OK);
    // Compared within a few units in the last place, since the value passes through encoding.
    EXPECT_DOUBLE_EQ(value, 0.000125);
    EXPECT_EQ(unit, 2);
    // The observation time must come back to the second exactly as it was set.
    EXPECT_EQ(number->m_relationship.m_observationDateTime.Format("%Y%m%d%H%M%S"), "20150528103000");
    ASSERT_EQ(number->GetChildCount(), 1);
    CString text;
    ASSERT_EQ(number->GetChildAt(0)->GetTextValue(text), S_OK);
    EXPECT_STREQ(text, "measured");

    CString sopClass, sopInstance;
    ASSERT_EQ(root.GetChildAt(2)->GetReferencedSOP(sopClass, sopInstance), S_OK);
    EXPECT_STREQ(sopInstance, "1.2.3.4");
    EXPECT_EQ(root.GetChildAt(2)->m_relationship.m_referencedContentItems.GetCount(), 2);
}

TEST(ContentItemRoundTrip, ThroughADataset)
{
    CDcmSR_modSRContentItem original;
    BuildTree(original);
    CDcmObj_ItemList dataset;
    ASSERT_EQ(original.WriteDataset(&dataset, 0), S_OK);
    CDcmSR_modSRContentItem copy;
    // Reading with 1 as the second argument leaves the data set empty afterwards, as the last
    // check shows.
    ASSERT_EQ(copy.ReadDataset(&dataset, 1), S_OK);
    ExpectTree(copy);
    EXPECT_EQ(dataset.GetCount(), 0);
}

TEST(ContentItemRoundTrip, ThroughAnEncodedStream)
{
    CDcmSR_modSRContentItem original;
    BuildTree(original);
    CDcmObj_ItemList dataset;
    ASSERT_EQ(original.WriteDataset(&dataset, 0), S_OK);
    // Sorted before encoding; the length query and the write both use explicit little-endian.
    ASSERT_EQ(dataset.Sort(), S_OK);
    int length = 0;
    ASSERT_EQ(dataset.GetEncodedLength(Dicom::DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE, &length), S_OK);
    // The buffer is sized from the reported encoded length.
    std::vector<BYTE> buffer(static_cast<std::size_t>(length));
    BYTE* cursor = buffer.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(buffer.size());
    ASSERT_EQ(dataset.Write(&cursor, &position, &remaining, Dicom::DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE), S_OK);

    CDcmObj_ItemList decoded;
    // Cursor, position and remaining are handed to Write by pointer, so all three are reset before
    // the same bytes are read.
    cursor = buffer.data();
    position = 0;
    remaining = static_cast<UINT>(buffer.size());
    ASSERT_EQ(decoded.Read(&cursor, &position, &remaining, Dicom::DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE, FALSE,
                           FALSE),
              S_OK);
    CDcmSR_modSRContentItem copy;
    // This read passes 0, unlike the data-set round trip.
    ASSERT_EQ(copy.ReadDataset(&decoded, 0), S_OK);
    ExpectTree(copy);
}

}  // namespace
}  // namespace Dicom::DicomSR
