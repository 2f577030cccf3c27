// Tests that read the content trees of real dose report files and write them back.
#include "dicom/sr/content/CDcmSR_modSRContentItem.h"

#include "SharedTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

namespace fs = std::filesystem;
using Dicom::DicomObjects::CDcmObj_CodeSequenceMc;
using Dicom::DicomObjects::CDcmObj_ItemList;

// Folder holding the shared dose report files; each ReportCase file name is resolved against it in
// SetUp.
const fs::path kDoseReports = SharedData::Folder("dose-reports");

// The item's value as its getters give it; numbers to the six significant digits that writing keeps.
std::string DescribeValue(const CDcmSR_modSRContentItem& item)
{
    CString text, other;
    double number = 0.0;
    int unit = 0;
    COleDateTime date;
    CDcmSR_modSRContentItem::CodeList codes;
    // The getters are tried in a fixed order and the first one that returns S_OK decides the text,
    // so each item is described by only one kind of value.
    if (item.GetTextValue(text) == S_OK)
        return text.GetString();
    if (item.GetNumericValue(number, unit, text) == S_OK) {
        CString shown;
        // %g keeps six significant digits, so 12.3456789 is shown as 12.3457; values that differ
        // only beyond that compare equal.
        shown.Format("%g unit %d %s", number, unit, text.GetString());
        return shown.GetString();
    }
    if (item.GetCodeValue(codes) == S_OK)
        return codes.GetHead()->codeValue.GetString();
    if (item.GetDateTimeValue(date) == S_OK)
        return date.Format("%Y%m%d%H%M%S").GetString();
    if (item.GetReferencedSOP(text, other) == S_OK)
        return std::string(text.GetString()) + " " + other.GetString();
    // Reached when no getter returns S_OK, for example for an item that holds only children.
    return "no value";
}

// Value type, concept code value, value and child count of every item, depth first, one line each.
void Describe(const CDcmSR_modSRContentItem& item, int depth, std::string& out)
{
    // The concept name list may be empty, and then GetHead gives null and the line shows "-" in
    // its place.
    const CDcmObj_CodeSequenceMc* name = item.m_content.m_conceptName.GetHead();
    // Each depth level adds one space of indent, so a grandchild line starts with two spaces,
    // followed by value type, concept code, bracketed value, relationship type and child count.
    out += std::string(static_cast<std::size_t>(depth), ' ') + std::to_string(item.m_content.m_valueType) + " " +
           (name ? name->codeValue.GetString() : "-") + " [" + DescribeValue(item) + "] " +
           std::to_string(item.m_relationship.m_relationshipType) + " " + std::to_string(item.GetChildCount()) +
           "\n";
    // GetNextChild advances position itself, and the loop ends when it becomes null, so children
    // are visited in stored order.
    for (POSITION position = item.GetFirstChildPosition(); position;)
        Describe(*item.GetNextChild(position), depth + 1, out);
}

// name becomes the instance's test name suffix; doseReport is false for the non-dose file, which
// skips the checks that need a dose template.
struct ReportCase {
    const char* name;
    const char* file;
    bool doseReport;
};

class DoseReportContentTree : public testing::TestWithParam<ReportCase> {
protected:
    // Both assertions abort the test before its body, so a missing or unreadable file fails every
    // test of that row.
    void SetUp() override
    {
        const fs::path path = kDoseReports / GetParam().file;
        ASSERT_TRUE(SharedData::IsSharedFile(path));
        ASSERT_EQ(SharedData::ReadDataSet(path, dataset), S_OK);
    }

    // Filled by SetUp from the file; root stays unread until a test reads it.
    CDcmObj_ItemList dataset;
    CDcmSR_modSRContentItem root;
};

TEST_P(DoseReportContentTree, ReadsTheRootContainer)
{
    ASSERT_EQ(root.ReadDataset(&dataset, 1), S_OK);
    EXPECT_EQ(root.m_content.m_valueType, DCMSR_VALUETYPE_CONTAINER);
    EXPECT_EQ(root.m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_NONE);
    // Starts at -1 so the check on the next lines shows that GetConceptIndex really wrote 0.
    int index = -1;
    if (GetParam().doseReport) {
        EXPECT_GT(root.GetChildCount(), 0);
        EXPECT_EQ(root.GetConceptIndex(index), S_OK);
        EXPECT_EQ(index, 0);
    }
    POSITION position = nullptr;
    // The test expects Find to return nullptr for the Content Sequence and Value Type tags at the
    // top level of the data set after the root has been read.
    EXPECT_EQ(dataset.Find(0x0040, 0xA730, position), nullptr);
    EXPECT_EQ(dataset.Find(0x0040, 0xA040, position), nullptr);
}

TEST_P(DoseReportContentTree, WritesTheSameTreeBack)
{
    ASSERT_EQ(root.ReadDataset(&dataset, 1), S_OK);
    // The root flag is set before writing; the copy is then read with 0, the same second argument
    // the write used.
    root.m_isRoot = true;
    CDcmObj_ItemList written;
    ASSERT_EQ(root.WriteDataset(&written, 0), S_OK);
    CDcmSR_modSRContentItem copy;
    ASSERT_EQ(copy.ReadDataset(&written, 0), S_OK);
    std::string before, after;
    Describe(root, 0, before);
    Describe(copy, 0, after);
    // Comparing the two Describe strings checks every item's value type, concept code, value,
    // relationship and child count at once, in depth-first order.
    EXPECT_EQ(after, before);
    if (GetParam().doseReport) {
        // Each described item adds one line, so more than ten newlines means the dose reports must
        // have more than ten items.
        EXPECT_GT(std::count(before.begin(), before.end(), '\n'), 10);
    }
}

// The lambda names each instance after ReportCase::name, which must therefore be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, DoseReportContentTree,
    testing::Values(ReportCase{"CT_GE_PixelMed", "CT-RDSR-GEPixelMed.dcm", true},
                    ReportCase{"DX_Canon", "DX-RDSR-Canon_CXDI.dcm", true},
                    ReportCase{"Dual_DX", "Dual-RDSR-DX.dcm", true},
                    ReportCase{"MG_Hologic", "MG-RDSR-Hologic_2D.dcm", true},
                    ReportCase{"RF_GE", "RF-RDSR-GE.dcm", true},
                    ReportCase{"RF_Philips", "RF-RDSR-Philips_Allura.dcm", true},
                    ReportCase{"NonDose", "ESR_non-dose.dcm", false}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dicom::DicomSR
