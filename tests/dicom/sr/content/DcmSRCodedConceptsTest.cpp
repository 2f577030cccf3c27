// Tests of the coded-concept tables and of the lookup by code value.
#include "dicom/sr/content/DcmSRCodedConcepts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>

namespace Dicom::DicomSR {
namespace {

// Checks the coded-concept tables and FindCodedConcept, which scans a table for a code value. Each
// table is a run of four-string rows closed by an all-null end row. The table suite checks that
// shape, unique code values and coding scheme versions for every table, and the row suite pins
// chosen rows to their four strings. The lookup suite covers hits, misses, bad arguments and the
// index written on failure, and two hand-made tables show where the scan stops and which row it
// takes.
struct TableCase {
    const char* name;
    const DCMR_CODEDEF* table;
    int size;  // rows including the end row
    // Rows before the end row; the first test requires the size to be exactly one more.
    int rows;
};

// Stringizes the table name for the case name and takes the size from the array itself, so a row
// added without updating the count fails the size check.
#define TABLE_CASE(table, rows) TableCase{#table, table, static_cast<int>(std::size(table)), rows}

class CodedConceptTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(CodedConceptTableTest, HasItsRowsThenOneEndRow)
{
    const TableCase& c = GetParam();
    ASSERT_EQ(c.size, c.rows + 1);
    // Every string but the version must be non-null; the version may be null.
    for (int row = 0; row < c.rows; ++row) {
        EXPECT_NE(c.table[row].codeValue, nullptr) << row;
        EXPECT_NE(c.table[row].codeMeaning, nullptr) << row;
        EXPECT_NE(c.table[row].codingSchemeDesignator, nullptr) << row;
    }
    // The end row sits at index rows with all four pointers null, which is what the scan stops on.
    const DCMR_CODEDEF& end = c.table[c.rows];
    EXPECT_EQ(end.codeValue, nullptr);
    EXPECT_EQ(end.codeMeaning, nullptr);
    EXPECT_EQ(end.codingSchemeDesignator, nullptr);
    EXPECT_EQ(end.codingSchemeVersion, nullptr);
}

TEST_P(CodedConceptTableTest, CodeValuesAreUniqueAndEachFindsItsOwnRow)
{
    const TableCase& c = GetParam();
    std::set<std::string> seen;
    for (int row = 0; row < c.rows; ++row) {
        // A duplicate code value fails here, and the lookup would also land on the earlier row,
        // since it takes the first match.
        EXPECT_TRUE(seen.insert(c.table[row].codeValue).second) << c.table[row].codeValue;
        // Primed with -5 so a lookup that left the index alone cannot pass.
        int index = -5;
        EXPECT_EQ(FindCodedConcept(c.table[row].codeValue, index, c.table), S_OK);
        EXPECT_EQ(index, row);
    }
}

TEST_P(CodedConceptTableTest, VersionIsAbsentOrTwoDigitsSavePrivateRows)
{
    const TableCase& c = GetParam();
    for (int row = 0; row < c.rows; ++row) {
        const DCMR_CODEDEF& r = c.table[row];
        // Rows under QUORALT must be the UNDEF Undefined row and are skipped, because their
        // version differs between tables: a string in the reference points and null in the
        // anatomic regions.
        if (std::strcmp(r.codingSchemeDesignator, "QUORALT") == 0) {
            EXPECT_STREQ(r.codeValue, "UNDEF");
            EXPECT_STREQ(r.codeMeaning, "Undefined");
            continue;
        }
        // DCM rows carry version 01 and UCUM rows carry none; rows with other designators are not
        // checked.
        if (std::strcmp(r.codingSchemeDesignator, "DCM") == 0) {
            EXPECT_STREQ(r.codingSchemeVersion, "01") << r.codeValue;
        } else if (std::strcmp(r.codingSchemeDesignator, "UCUM") == 0) {
            EXPECT_EQ(r.codingSchemeVersion, nullptr) << r.codeValue;
        }
    }
}

// Row counts exclude the end row, so DCMR_UNITS with 15 rows has 16 entries.
INSTANTIATE_TEST_SUITE_P(
    AllTables, CodedConceptTableTest,
    testing::Values(TABLE_CASE(DCMR_CONCEPT_NAMES, 121), TABLE_CASE(DCMR_UNITS, 15), TABLE_CASE(DCMR_QUALIFIERS, 12),
                    TABLE_CASE(DCMR_YES_NO, 3), TABLE_CASE(DCMR_OBSERVER_TYPES, 2), TABLE_CASE(DCMR_INTENTS, 3),
                    TABLE_CASE(DCMR_DEVICE_ROLES, 3), TABLE_CASE(DCMR_SCOPES, 4), TABLE_CASE(DCMR_SCOPE_UIDS, 4),
                    TABLE_CASE(DCMR_EVENT_TYPES, 4), TABLE_CASE(DCMR_PLANES, 4), TABLE_CASE(DCMR_FLUORO_MODES, 2),
                    TABLE_CASE(DCMR_FILTER_MATERIALS, 10), TABLE_CASE(DCMR_FILTER_TYPES, 6),
                    TABLE_CASE(DCMR_DOSE_DEVICES, 1), TABLE_CASE(DCMR_GRIDS, 6), TABLE_CASE(DCMR_DOSE_SOURCES, 8),
                    TABLE_CASE(DCMR_REFERENCE_POINTS, 8), TABLE_CASE(DCMR_ANATOMIC_REGIONS, 98)),
    [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

struct RowCase {
    const char* name;
    const DCMR_CODEDEF* table;
    // Given either as a plain number or as one of the named index constants.
    int index;
    const char* value;
    const char* meaning;
    const char* designator;
    // Null means that the row's version pointer must itself be null.
    const char* version;
};

class CodedConceptRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(CodedConceptRowTest, HoldsItsFourStrings)
{
    const RowCase& c = GetParam();
    const DCMR_CODEDEF& row = c.table[c.index];
    EXPECT_STREQ(row.codeValue, c.value);
    EXPECT_STREQ(row.codeMeaning, c.meaning);
    EXPECT_STREQ(row.codingSchemeDesignator, c.designator);
    if (c.version)
        EXPECT_STREQ(row.codingSchemeVersion, c.version);
    else
        EXPECT_EQ(row.codingSchemeVersion, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodedConceptRowTest,
    testing::Values(
        RowCase{"ReportRoot", DCMR_CONCEPT_NAMES, 0, "113701", "X-Ray Radiation Dose Report", "DCM", "01"},
        RowCase{"HasIntent", DCMR_CONCEPT_NAMES, 2, "G-C0E8", "Has Intent", "SRT", nullptr},
        RowCase{"Mammography", DCMR_CONCEPT_NAMES, 12, "P5-40010", "Mammography", "SRT", "01"},
        RowCase{"TableRotation", DCMR_CONCEPT_NAMES, 80, "113755", "TableHorizontalRotationAngle", "DCM", "01"},
        RowCase{"ObserverOrganization", DCMR_CONCEPT_NAMES, 96, "121009", "Person Observer's Organization Name",
                "DCM", "01"},
        RowCase{"FieldWidth", DCMR_CONCEPT_NAMES, 120, "113789", "Collimated Field Width", "DCM", "01"},
        RowCase{"PulseRate", DCMR_UNITS, 7, "{pulse}/s", "pulse/s", "UCUM", nullptr},
        RowCase{"SquareMetre", DCMR_UNITS, 13, "m2", "m^2", "UCUM", nullptr},
        RowCase{"ValueUnknown", DCMR_QUALIFIERS, 10, "114010", "Value unknown", "DCM", "01"},
        RowCase{"Undetermined", DCMR_YES_NO, 2, "R-0038A", "Undetermined", "SRT", nullptr},
        RowCase{"Combined", DCMR_INTENTS, 2, "R-002E9", "Combined Diagnostic and Therapeutic Procedure", "SRT",
                nullptr},
        RowCase{"EventScopeUid", DCMR_SCOPE_UIDS, 3, "113853", "Irradiation Event UID", "DCM", "01"},
        RowCase{"Fluoroscopy", DCMR_EVENT_TYPES, 0, "P5-06000", "Fluoroscopy", "SRT", nullptr},
        RowCase{"Silver", DCMR_FILTER_MATERIALS, 9, "C-137F9", "Silver or Silver compound", "SRT", nullptr},
        RowCase{"NoFilter", DCMR_FILTER_TYPES, 4, "111609", "No Filter", "DCM", "01"},
        RowCase{"FlatFilter", DCMR_FILTER_TYPES, 5, "113653", "Flat filter", "DCM", "01"},
        RowCase{"Dosimeter", DCMR_DOSE_DEVICES, 0, "A-2C090", "Dosimeter", "SRT", nullptr},
        RowCase{"NoGrid", DCMR_GRIDS, DCMR_CID10017_NO_GRID, "111646", "No grid", "DCM", "01"},
        RowCase{"SystemCalculated", DCMR_DOSE_SOURCES, DCMR_CID10020_SYSTEM_CALCULATED, "113940",
                "System Calculated", "DCM", "01"},
        RowCase{"UndefinedPoint", DCMR_REFERENCE_POINTS, 0, "UNDEF", "Undefined", "QUORALT", "NULL"},
        RowCase{"BreastThickness", DCMR_REFERENCE_POINTS, 6, "113865",
                "Entrance exposure to a 4.2 cm breast thickness", "DCM", "01"},
        RowCase{"PelvisAndLower", DCMR_ANATOMIC_REGIONS, 66, "R-FAB58", "Pelvis and lower extremeties", "SRT",
                nullptr},
        RowCase{"ZygomaticArch", DCMR_ANATOMIC_REGIONS, 96, "T-11167", "Zygomatic arch", "SRT", nullptr},
        RowCase{"UndefinedRegion", DCMR_ANATOMIC_REGIONS, DCMR_ANATOMIC_REGION_UNDEFINED, "UNDEF", "Undefined",
                "QUORALT", nullptr}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

struct LookupCase {
    const char* name;
    const char* codeValue;
    const DCMR_CODEDEF* table;
    HRESULT result;
    int index;
};

class FindCodedConceptTest : public testing::TestWithParam<LookupCase> {};

TEST_P(FindCodedConceptTest, GivesResultAndIndex)
{
    const LookupCase& c = GetParam();
    // Starts at 77 so each case shows that the index is written, with -1 on every failure,
    // including invalid arguments.
    int index = 77;
    EXPECT_EQ(FindCodedConcept(c.codeValue, index, c.table), c.result);
    EXPECT_EQ(index, c.index);
}

// The lookup is exact: it does no trimming and is case-sensitive. A code held in one table is not
// found in another, and one code can sit at different indexes in different tables. Null or empty
// code values and a null table give E_INVALIDARG.
INSTANTIATE_TEST_SUITE_P(
    Lookups, FindCodedConceptTest,
    testing::Values(LookupCase{"SinglePlaneConcept", "113622", DCMR_CONCEPT_NAMES, S_OK, 13},
                    LookupCase{"SinglePlaneInPlanes", "113622", DCMR_PLANES, S_OK, 2},
                    LookupCase{"EventScopeUidOnlyInScopeUids", "113853", DCMR_CONCEPT_NAMES, E_FAIL, -1},
                    LookupCase{"EventUid", "113769", DCMR_CONCEPT_NAMES, S_OK, 25},
                    LookupCase{"TrailingBlankIsNotTrimmed", "113622 ", DCMR_CONCEPT_NAMES, E_FAIL, -1},
                    LookupCase{"EntireBody", "T-D0010", DCMR_ANATOMIC_REGIONS, S_OK, 21},
                    LookupCase{"LowerCaseFails", "t-d0010", DCMR_ANATOMIC_REGIONS, E_FAIL, -1},
                    LookupCase{"AdrenalGlandIsLeftOut", "T-B3000", DCMR_ANATOMIC_REGIONS, E_FAIL, -1},
                    LookupCase{"UndefinedPoint", "UNDEF", DCMR_REFERENCE_POINTS, S_OK, 0},
                    LookupCase{"DosimeterIsBothDeviceAndSource", "A-2C090", DCMR_DOSE_SOURCES, S_OK, 3},
                    LookupCase{"NullCode", nullptr, DCMR_UNITS, E_INVALIDARG, -1},
                    LookupCase{"EmptyCode", "", DCMR_UNITS, E_INVALIDARG, -1},
                    LookupCase{"NullTable", "1", nullptr, E_INVALIDARG, -1}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(FindCodedConceptScan, StopsAtTheFirstEndRow)
{
    // B lies after an end row and is never reached, because the scan stops at the first end row.
    const DCMR_CODEDEF table[] = {
        {"A", "a", "X", nullptr}, {nullptr, nullptr, nullptr, nullptr}, {"B", "b", "X", nullptr},
        {nullptr, nullptr, nullptr, nullptr}};
    int index = 0;
    EXPECT_EQ(FindCodedConcept("B", index, table), E_FAIL);
    EXPECT_EQ(index, -1);
}

TEST(FindCodedConceptScan, TakesTheFirstMatchAndComparesOnlyTheCodeValue)
{
    // Two rows share code A; the lookup returns the first of them and never matches against the
    // meaning.
    const DCMR_CODEDEF table[] = {
        {"A", "first", "X", nullptr}, {"A", "second", "Y", "01"}, {nullptr, nullptr, nullptr, nullptr}};
    int index = 0;
    EXPECT_EQ(FindCodedConcept("A", index, table), S_OK);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(FindCodedConcept("first", index, table), E_FAIL);
}

}  // namespace
}  // namespace Dicom::DicomSR
