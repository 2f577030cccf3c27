// Tests of the helpers that the templates add and read their items with.
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include "TemplateTestTree.h"

#include <gtest/gtest.h>

#include <string>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;

// CountTableRows counts the rows before a table's end row and gives 0 for a null table. IsTableRow
// accepts only indices from 0 to that count less one, so with three device roles 2 passes while 3
// and -1 fail.
TEST(TemplateItems, TableRowsEndAtTheEndRow)
{
    EXPECT_EQ(CountTableRows(DCMR_OBSERVER_TYPES), 2);
    EXPECT_EQ(CountTableRows(DCMR_ANATOMIC_REGIONS), 98);
    EXPECT_EQ(CountTableRows(nullptr), 0);
    EXPECT_TRUE(IsTableRow(DCMR_DEVICE_ROLES, 0));
    EXPECT_TRUE(IsTableRow(DCMR_DEVICE_ROLES, 2));
    EXPECT_FALSE(IsTableRow(DCMR_DEVICE_ROLES, 3));
    EXPECT_FALSE(IsTableRow(DCMR_DEVICE_ROLES, -1));
}

// One row to write with AddCodeItem. written tells whether the row lies inside the table, and so
// whether the read must succeed.
struct CodeRowCase {
    const char* name;
    const DCMR_CODEDEF* table;
    int row;
    bool written;
};

class TemplateCodeItems : public testing::TestWithParam<CodeRowCase> {};

// AddCodeItem builds a CODE item with the given relationship and concept index even for a row
// outside the table. ReadCodeRow then fails and leaves the -7 in row untouched, which shows it
// writes row only on success.
TEST_P(TemplateCodeItems, RowsInsideTheTableWrittenAndReadBackOthersLeftWithoutCode)
{
    CDcmSR_modSRContentItem parent;
    CDcmSR_modSRContentItem* item =
        AddCodeItem(parent, DCMSR_RELATIONSHIP_CONTAINS, 29, GetParam().table, GetParam().row);
    EXPECT_EQ(item->m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_CONTAINS);
    EXPECT_EQ(item->m_content.m_valueType, DCMSR_VALUETYPE_CODE);
    int conceptIndex = -1;
    EXPECT_EQ(item->GetConceptIndex(conceptIndex), S_OK);
    EXPECT_EQ(conceptIndex, 29);
    int row = -7;
    EXPECT_EQ(ReadCodeRow(*item, GetParam().table, row), GetParam().written ? S_OK : E_FAIL);
    EXPECT_EQ(row, GetParam().written ? GetParam().row : -7);
}

// The event type table has rows 0 to 3, so row 4 is its end row. Row 500 lies far past the 98 rows
// of the anatomic region table.
INSTANTIATE_TEST_SUITE_P(Rows, TemplateCodeItems,
                         testing::Values(CodeRowCase{"First", DCMR_EVENT_TYPES, 0, true},
                                         CodeRowCase{"Last", DCMR_EVENT_TYPES, 3, true},
                                         CodeRowCase{"EndRow", DCMR_EVENT_TYPES, 4, false},
                                         CodeRowCase{"Negative", DCMR_EVENT_TYPES, -1, false},
                                         CodeRowCase{"FarBeyond", DCMR_ANATOMIC_REGIONS, 500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ReadCodeRow trims the spaces around a code value before looking it up, so the padded code maps
// to row 2. A TEXT item with the same string is refused, because only coded values are read.
TEST(TemplateItems, CodeReadTrimsAndRefusesOtherValues)
{
    CDcmSR_modSRContentItem parent;
    CDcmSR_modSRContentItem* padded = AddCodedChild(parent, "113721", " 113612 ");
    CDcmSR_modSRContentItem* text = AddTextChild(parent, "113721", "113612");
    int row = -1;
    EXPECT_EQ(ReadCodeRow(*padded, DCMR_EVENT_TYPES, row), S_OK);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(ReadCodeRow(*text, DCMR_EVENT_TYPES, row), E_FAIL);
}

// An empty CString still gives an item with a value: GetTextValue succeeds and clears the x. The
// value type is the one passed in, so the same helper writes UID items.
TEST(TemplateItems, EmptyTextIsAPresentEmptyValue)
{
    CDcmSR_modSRContentItem parent;
    CDcmSR_modSRContentItem* item =
        AddTextItem(parent, DCMSR_RELATIONSHIP_HAS_OBS_CONTEXT, 99, DCMSR_VALUETYPE_UIDREF, CString());
    CString text = "x";
    EXPECT_EQ(item->GetTextValue(text), S_OK);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(item->m_content.m_valueType, DCMSR_VALUETYPE_UIDREF);
}

// Given -1.0, AddNumberOrUnknownItem stores the qualifier code checked below in place of a number,
// and ReadNumber reads that item as 0.0. ReadNumber refuses a TEXT item.
TEST(TemplateItems, NumbersWithUnitOrUnknown)
{
    CDcmSR_modSRContentItem parent;
    CDcmSR_modSRContentItem* number = AddNumericItem(parent, DCMSR_RELATIONSHIP_CONTAINS, 59, 70.5, 10);
    CDcmSR_modSRContentItem* unknown = AddNumberOrUnknownItem(parent, DCMSR_RELATIONSHIP_CONTAINS, 50, -1.0, 5);
    double value = -1.0;
    int unit = -1;
    CString qualifier;
    EXPECT_EQ(number->GetNumericValue(value, unit, qualifier), S_OK);
    EXPECT_EQ(value, 70.5);
    EXPECT_EQ(unit, 10);
    EXPECT_EQ(unknown->GetNumericValue(value, unit, qualifier), S_OK);
    EXPECT_EQ(qualifier, "114010");
    // Resetting to -1 first shows that the 0.0 afterwards comes from ReadNumber.
    value = -1.0;
    EXPECT_EQ(ReadNumber(*unknown, value), S_OK);
    EXPECT_EQ(value, 0.0);
    CDcmSR_modSRContentItem* text = AddTextChild(parent, "113733", "70");
    EXPECT_EQ(ReadNumber(*text, value), E_FAIL);
}

}  // namespace
}  // namespace Dicom::DicomSR
