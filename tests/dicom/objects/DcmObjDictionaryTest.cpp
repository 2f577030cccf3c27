// The data dictionary: its make-up by group, first-match lookup, odd names and misses.
#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/DcmObjDictionary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

namespace Dicom::DicomObjects {
namespace {

TEST(DcmObjDictionary, HoldsTheRowsOfEveryGroupAndEndsWithTheEndRow)
{
    // Rows per group of the program's dictionary listing; group 7417 holds only the rows this program uses.
    const std::map<WORD, int> expected = {
        {0x0000, 35}, {0x0001, 24}, {0x0002, 10}, {0x0004, 19}, {0x0008, 106}, {0x0009, 3},  {0x0010, 34},
        {0x0011, 1},  {0x0018, 300}, {0x0020, 51}, {0x0021, 2}, {0x0028, 81},  {0x0032, 26}, {0x0038, 22},
        {0x0040, 143}, {0x0050, 11}, {0x0054, 50}, {0x0088, 4}, {0x2000, 22},  {0x2010, 27}, {0x2020, 12},
        {0x2030, 3},  {0x2040, 9},   {0x2050, 2},  {0x2100, 7}, {0x2110, 4},   {0x4000, 3},  {0x4008, 28},
        {0x5000, 26}, {0x6000, 29},  {0x7417, 33}, {0x7FE0, 2}, {0xFFFE, 3}};
    // The last row is an end marker (FFFF,FFFF) with VR UN and the name "End Of Table", not a real
    // tag.
    const auto rows = DictionaryRows();
    ASSERT_FALSE(rows.empty());
    const DCMOBJ_DICT_ENTRY& end = rows.back();
    EXPECT_EQ(end.group, 0xFFFF);
    EXPECT_EQ(end.element, 0xFFFF);
    EXPECT_EQ(end.vr, DCMOBJ_VR_UN);
    EXPECT_STREQ(end.name, "End Of Table");

    std::map<WORD, int> counted;
    // first(size - 1) leaves the end marker out, so only real groups are counted and compared.
    for (const DCMOBJ_DICT_ENTRY& row : rows.first(rows.size() - 1))
        ++counted[row.group];
    EXPECT_EQ(counted, expected);
}

TEST(DcmObjDictionary, RowsAscendExceptTheTwoRepeatedRows)
{
    const auto rows = DictionaryRows();
    std::map<std::pair<WORD, WORD>, int> seen;
    // Pairs start at row 1 and stop before the end marker, so the marker never counts as a
    // descent.
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const auto previous = std::make_pair(rows[i - 1].group, rows[i - 1].element);
        const auto current = std::make_pair(rows[i].group, rows[i].element);
        // Counting every tag proves that exactly the two known tags appear twice.
        ++seen[current];
        if (current <= previous) {
            // (0018,7050) stands again after (0018,7065); (0040,E011) stands early, before (0040,A010).
            const bool repeatedFilter = current == std::make_pair<WORD, WORD>(0x0018, 0x7050) &&
                                        previous == std::make_pair<WORD, WORD>(0x0018, 0x7065);
            const bool earlyRetrieve = previous == std::make_pair<WORD, WORD>(0x0040, 0xE011) &&
                                       current == std::make_pair<WORD, WORD>(0x0040, 0xA010);
            EXPECT_TRUE(repeatedFilter || earlyRetrieve) << std::hex << current.first << "," << current.second;
        }
    }
    EXPECT_EQ((seen[{0x0018, 0x7050}]), 2);
    EXPECT_EQ((seen[{0x0040, 0xE011}]), 2);
}

struct LookupCase {
    WORD group;
    WORD element;
    const char* name;
    DCMOBJ_VR vr;
};

class DictionaryLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(DictionaryLookup, GivesNameAndVRThroughTheElement)
{
    const LookupCase& c = GetParam();
    // The element is built with VR UN, so its name and dictionary VR must come from a lookup by
    // tag, not from the VR passed.
    const CDcmObj_Item item(c.group, c.element, DCMOBJ_VR_UN, 0, nullptr);
    EXPECT_STREQ(item.GetName(), c.name);
    EXPECT_EQ(item.GetDictionaryVR(), c.vr);
}

// Names come back spelled as the table has them, including misspellings, a double blank and a
// curly quote. The repeated tags give one name and VR each. Misses give "Unknown" and UN.
INSTANTIATE_TEST_SUITE_P(
    Rows, DictionaryLookup,
    testing::Values(LookupCase{0x0010, 0x0010, "Patient's Name", DCMOBJ_VR_PN},
                    LookupCase{0x7FE0, 0x0010, "Pixel Data", DCMOBJ_VR_OB},
                    LookupCase{0xFFFE, 0xE000, "Item", DCMOBJ_VR_SQ},
                    LookupCase{0xFFFE, 0xE0DD, "Sequence Delimitation Item", DCMOBJ_VR_SQ},
                    LookupCase{0x0018, 0x7050, "Filter Material", DCMOBJ_VR_CS},
                    LookupCase{0x0040, 0xE011, "Retrieve Location UID", DCMOBJ_VR_UI},
                    LookupCase{0x0054, 0x0000, "Group Length", DCMOBJ_VR_UL},
                    LookupCase{0x4000, 0x0000, "Group 4000 Length (RET)", DCMOBJ_VR_UL},
                    LookupCase{0x0008, 0x0001, "Group 0008 Length to End (RET)", DCMOBJ_VR_UL},
                    LookupCase{0x0028, 0x3004, "Madality LUT Type", DCMOBJ_VR_LO},
                    LookupCase{0x0032, 0x1030, "Reason  for Study", DCMOBJ_VR_LO},
                    LookupCase{0x0040, 0x1102, "Person\u2019s Address", DCMOBJ_VR_ST},
                    LookupCase{0x0040, 0x1103, "Person\u2019s Telephone Numbers", DCMOBJ_VR_LO},
                    LookupCase{0x0028, 0x0106, "Smallest Image Pixel Value", DCMOBJ_VR_US},
                    LookupCase{0x6000, 0x3000, "Overlay Data", DCMOBJ_VR_OW},
                    LookupCase{0x5000, 0x3000, "Curve Data", DCMOBJ_VR_OB},
                    LookupCase{0x7417, 0x00A7, "Quoralt Private Creator Data Element A7", DCMOBJ_VR_LO},
                    LookupCase{0x7417, 0x8521, "Quoralt CDcmSR_DoseSRSettings last store date time", DCMOBJ_VR_DT},
                    // Misses: repeating groups are not folded, private tags are not resolved.
                    LookupCase{0x6002, 0x0010, "Unknown", DCMOBJ_VR_UN},
                    LookupCase{0x6002, 0x3000, "Unknown", DCMOBJ_VR_UN},
                    LookupCase{0x0019, 0x1001, "Unknown", DCMOBJ_VR_UN},
                    LookupCase{0xFFFF, 0xFFFF, "Unknown", DCMOBJ_VR_UN},
                    LookupCase{0x0012, 0x0000, "Unknown", DCMOBJ_VR_UN}),
    [](const testing::TestParamInfo<LookupCase>& info) {
        char name[16];
        // "Tag" plus eight hex digits and the NUL need 12 bytes of the 16.
        std::snprintf(name, sizeof name, "Tag%04X%04X", info.param.group, info.param.element);
        return std::string(name);
    });

TEST(DcmObjDictionary, NamesAreValidUtf8)
{
    for (const DCMOBJ_DICT_ENTRY& row : DictionaryRows()) {
        const std::string name(row.name);
        for (std::size_t i = 0; i < name.size(); ++i) {
            // Reading the byte unsigned lets the 0x80 test find non-ASCII bytes.
            const auto byte = static_cast<unsigned char>(name[i]);
            if (byte < 0x80)
                continue;
            // Only the right single quotation mark, E2 80 99, stands outside ASCII.
            ASSERT_EQ(name.compare(i, 3, "\u2019"), 0) << row.name;
            // Skips the quote's two continuation bytes; the loop's ++i steps past the third.
            i += 2;
        }
    }
}

}  // namespace
}  // namespace Dicom::DicomObjects
