// Tests that read the content trees of real dose report files into the report's root template.
#include "dicom/sr/templates/CDcmSR_tid10001.h"

#include "dicom/objects/CDcmObj_ItemList.h"

#include "TemplateTestTree.h"
#include "SharedTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

namespace fs = std::filesystem;
using Dicom::DicomObjects::CDcmObj_ItemList;

// Resolved once when the test program starts; SetUp joins each case's file name onto it.
const fs::path kDoseReports = SharedData::Folder("dose-reports");

// What a report holds after its read: every projection report reads whole, passing over the items the
// templates do not keep; a CT dose report and a document of another kind are refused.
struct ReportCase {
    // Doubles as the test-name suffix through the lambda given to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    const char* file;
    // The result ReadContent must give: S_OK for each projection report, E_FAIL for the CT report
    // and the non-dose document.
    HRESULT read;
    int events;
    int observers;
    int sourcesOfDose;
    // Compared as they stand with m_procedureReported, m_hasIntent and m_scope; the case table
    // gives no meaning to these numbers.
    int procedure;
    int intent;
    int scope;
    const char* scopeUid;
    double doseAreaProductTotal;
};

// Each test gets a fresh fixture, so SetUp reads the case's file again into root before every
// test.
class DoseReportTemplates : public testing::TestWithParam<ReportCase> {
protected:
    void SetUp() override
    {
        const fs::path path = kDoseReports / GetParam().file;
        // Checking first makes an absent shared file fail the test instead of letting a read error
        // stand in for it.
        ASSERT_TRUE(SharedData::IsSharedFile(path));
        CDcmObj_ItemList dataset;
        ASSERT_EQ(SharedData::ReadDataSet(path, dataset), S_OK);
        ASSERT_EQ(root.ReadDataset(&dataset, 1), S_OK);
    }

    // Also run after a refused read, so the CT and non-dose rows expect zero counts, an empty UID
    // and a 0.0 total, while procedure is still 11.
    void ExpectExpectedFields(const CDcmSR_tid10001& report)
    {
        EXPECT_EQ(report.m_observers.GetCount(), GetParam().observers);
        EXPECT_EQ(report.m_sourcesOfDose.GetCount(), GetParam().sourcesOfDose);
        EXPECT_EQ(report.m_procedureReported, GetParam().procedure);
        EXPECT_EQ(report.m_hasIntent, GetParam().intent);
        EXPECT_EQ(report.m_scope, GetParam().scope);
        EXPECT_EQ(report.m_scopeUid, GetParam().scopeUid);
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so a total such as 1.07e-05
        // must come out of the file almost exactly.
        EXPECT_DOUBLE_EQ(report.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal,
                         GetParam().doseAreaProductTotal);
        EXPECT_EQ(report.m_events.GetCount(), GetParam().events);
    }

    // The content tree SetUp read from the file; both tests read their report from it.
    CDcmSR_modSRContentItem root;
};

TEST_P(DoseReportTemplates, ProjectionReportsReadWholeAndOthersAreRefused)
{
    CDcmSR_tid10001 report;
    EXPECT_EQ(report.ReadContent(root), GetParam().read);
    ExpectExpectedFields(report);
}

TEST_P(DoseReportTemplates, WhatWasReadIsWrittenAndReadBackWhole)
{
    CDcmSR_tid10001 report;
    // The result is not checked, so refused files still take the write and read-back path.
    report.ReadContent(root);
    CDcmSR_modSRContentItem written;
    // Marked as root before writing, as MakeRoot and ThroughDataset also do for the trees they
    // build.
    written.m_isRoot = true;
    ASSERT_EQ(report.WriteContent(written), S_OK);
    auto stored = TestData::ThroughDataset(written);
    ASSERT_NE(stored, nullptr);
    CDcmSR_tid10001 again;
    // Expected to succeed for every row, refused ones included, so even the tree written from a
    // report whose read failed reads back.
    EXPECT_EQ(again.ReadContent(*stored), S_OK);
    // For refused rows the table values describe the refused read, not the rewritten tree, so the
    // field check stops here.
    if (FAILED(GetParam().read))
        return;
    ExpectExpectedFields(again);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DoseReportTemplates,
    testing::Values(
        ReportCase{"CT_GE_PixelMed", "CT-RDSR-GEPixelMed.dcm", E_FAIL, 0, 0, 0, 11, 0, 0, "", 0.0},
        ReportCase{"DX_Canon", "DX-RDSR-Canon_CXDI.dcm", S_OK, 1, 1, 1, 11, 0, 2,
                   "1.3.6.1.4.1.5962.99.1.84038123.1638714927.1486142755307.35.0", 1.07e-05},
        ReportCase{"Dual_DX", "Dual-RDSR-DX.dcm", S_OK, 1, 1, 1, 11, 0, 0,
                   "1.3.6.1.4.1.5962.99.1.2930476852.1535886921.1523348932404.3.0", 2.39e-06},
        ReportCase{"MG_Hologic", "MG-RDSR-Hologic_2D.dcm", S_OK, 2, 1, 1, 12, 0, 0,
                   "1.3.6.1.4.1.5962.99.1.84038123.1638714927.1486142755307.43.0", 0.0},
        ReportCase{"RF_GE", "RF-RDSR-GE.dcm", S_OK, 8, 1, 1, 11, 1, 2,
                   "1.2.840.113619.8.329.10.2018486.1552764365.92.20190316132605", 0.00024126},
        ReportCase{"RF_Philips", "RF-RDSR-Philips_Allura.dcm", S_OK, 3, 1, 1, 11, 2, 2,
                   "1.3.6.1.4.1.5962.99.1.2392832606.1185842827.1484156582494.7.0", 0.00015356864017},
        ReportCase{"NonDose", "ESR_non-dose.dcm", E_FAIL, 0, 0, 0, 11, 0, 0, "", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dicom::DicomSR
