// Tests of the report file object: the dose report read from a data set of its own, on real reports.
#include "app/folder/CReportFile.h"
#include "app/utility/ResultCodes.h"
#include "app/view/HeaderDump.h"

#include "DicomFileBytes.h"
#include "DoseReportFixture.h"

#include "dicom/objects/CDcmObj_Item.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CReportFile;
using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;

const fs::path kDoseReports = fs::path(VELTRASCOPE_TESTDATA) / "dose-reports";

std::string TextOf(const CDcmObj_ItemList& dataset, WORD group, WORD element)
{
    POSITION position = nullptr;
    const CDcmObj_Item* item = dataset.Find(group, element, position);
    if (!item || !item->GetValue())
        return {};
    std::string text(reinterpret_cast<const char*>(item->GetValue()), item->GetLength());
    while (!text.empty() && (text.back() == '\0' || text.back() == ' '))
        text.pop_back();
    return text;
}

void Open(CReportFile& file, const char* name, const std::string& sopClass)
{
    const fs::path path = kDoseReports / name;
    ASSERT_TRUE(fs::exists(path)) << "missing shared test file " << path;
    file.SetPath(path.string());
    file.SetName(name);
    file.SetSopClassUid(sopClass);
}

class DoseReportFile : public ::testing::TestWithParam<const char*> {};

// The report is read from a data set of its own: the file's data set keeps the content tree for the header
// dump, and the header loads even where the report model cannot read the whole tree.
TEST_P(DoseReportFile, ReadsItsReportAndKeepsTheDatasetWhole)
{
    CReportFile file;
    Open(file, GetParam(), CReportFile::kXRayRadiationDoseSR);
    CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(file.GetDataset(&dataset), S_OK);
    EXPECT_EQ(file.IsDoseReport(), TRUE);
    POSITION position = nullptr;
    EXPECT_NE(dataset->Find(0x0040, 0xA730, position), nullptr);
    const std::string instance = TextOf(*dataset, 0x0008, 0x0018);
    EXPECT_FALSE(instance.empty());
    EXPECT_EQ(std::string(file.GetReport()->m_sopCommon.sopInstanceUID.GetString()), instance);
    // Unloading keeps what was read for the dialog.
    file.Unload();
    EXPECT_EQ(std::string(file.GetReport()->m_sopCommon.sopInstanceUID.GetString()), instance);
}

// Reading the report takes nothing from the file's data set: its header dump is the one of the same file
// loaded as a report of another class, whose report is never read.
TEST_P(DoseReportFile, HeaderDumpIsTheSameAsWithoutTheReport)
{
    CReportFile doseReport;
    CReportFile plain;
    Open(doseReport, GetParam(), CReportFile::kXRayRadiationDoseSR);
    Open(plain, GetParam(), "1.2.840.10008.5.1.4.1.1.88.22");
    CDcmObj_ItemList* withReport = nullptr;
    CDcmObj_ItemList* withoutReport = nullptr;
    ASSERT_EQ(doseReport.GetDataset(&withReport), S_OK);
    ASSERT_EQ(plain.GetDataset(&withoutReport), S_OK);
    ASSERT_EQ(plain.IsDoseReport(), FALSE);
    std::deque<ViewManagement::CHeaderRow> expected;
    std::deque<ViewManagement::CHeaderRow> rows;
    ASSERT_EQ(ViewManagement::HeaderDump::DumpItems(expected, withoutReport, 0), S_OK);
    ASSERT_EQ(ViewManagement::HeaderDump::DumpItems(rows, withReport, 0), S_OK);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index].group + "," + rows[index].element + " " + rows[index].value,
                  expected[index].group + "," + expected[index].element + " " + expected[index].value)
            << "row " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(RealReports, DoseReportFile,
                         ::testing::Values("DX-RDSR-Canon_CXDI.dcm", "Dual-RDSR-DX.dcm", "MG-RDSR-Hologic_2D.dcm",
                                           "RF-RDSR-GE.dcm", "RF-RDSR-Philips_Allura.dcm", "CT-RDSR-GEPixelMed.dcm"));

struct ShowableRow {
    const char* file;
    CReportFile::ReportProblem problem;
    int templateId;
};

class DoseReportShowable : public ::testing::TestWithParam<ShowableRow> {};

// The template identifiers are those of the files' Content Template Sequence (dcmdump); the CT report
// of TID 10011 is no projection dose report, the others read whole.
TEST_P(DoseReportShowable, OnlyAProjectionDoseReportReadWholeCanBeShown)
{
    CReportFile file;
    Open(file, GetParam().file, CReportFile::kXRayRadiationDoseSR);
    CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(file.GetDataset(&dataset), S_OK);
    EXPECT_EQ(file.GetReportProblem(), GetParam().problem);
    EXPECT_EQ(file.GetReportTemplateId(), GetParam().templateId);
    EXPECT_EQ(file.CanShowReport(), GetParam().problem == CReportFile::ReportProblem::None);
}

INSTANTIATE_TEST_SUITE_P(
    RealReports, DoseReportShowable,
    ::testing::Values(ShowableRow{"DX-RDSR-Canon_CXDI.dcm", CReportFile::ReportProblem::None, 10001},
                      ShowableRow{"Dual-RDSR-DX.dcm", CReportFile::ReportProblem::None, 10001},
                      ShowableRow{"MG-RDSR-Hologic_2D.dcm", CReportFile::ReportProblem::None, 10001},
                      ShowableRow{"RF-RDSR-GE.dcm", CReportFile::ReportProblem::None, 10001},
                      ShowableRow{"RF-RDSR-Philips_Allura.dcm", CReportFile::ReportProblem::None, 10001},
                      ShowableRow{"CT-RDSR-GEPixelMed.dcm", CReportFile::ReportProblem::OtherTemplate, 10011}),
    [](const ::testing::TestParamInfo<ShowableRow>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

struct WrittenReportRow {
    const char* name;
    TestSupport::ContentTreeChange change;
    CReportFile::ReportProblem problem;
};

class WrittenDoseReport : public ::testing::TestWithParam<WrittenReportRow> {};

TEST_P(WrittenDoseReport, KnowsWhyItCannotBeShown)
{
    const fs::path path =
        fs::path(::testing::TempDir()) / (std::string(GetParam().name) + "_" + std::to_string(::getpid()) + ".dcm");
    ASSERT_TRUE(TestSupport::WriteDoseReport(path, GetParam().change));
    CReportFile file;
    file.SetPath(path.string());
    file.SetName(path.filename().string());
    file.SetSopClassUid(CReportFile::kXRayRadiationDoseSR);
    CDcmObj_ItemList* dataset = nullptr;
    EXPECT_EQ(file.GetDataset(&dataset), S_OK);
    EXPECT_EQ(file.IsDoseReport(), TRUE);
    EXPECT_EQ(file.GetReportProblem(), GetParam().problem);
    EXPECT_EQ(file.CanShowReport(), GetParam().problem == CReportFile::ReportProblem::None);
    fs::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    OwnWriter, WrittenDoseReport,
    ::testing::Values(WrittenReportRow{"AsWritten", {}, CReportFile::ReportProblem::None},
                      WrittenReportRow{"UnknownProcedure", TestSupport::ReportAnUnknownProcedure,
                                       CReportFile::ReportProblem::UnreadableContentTree},
                      WrittenReportRow{"CtTemplate", TestSupport::NameTheCtTemplate,
                                       CReportFile::ReportProblem::OtherTemplate}),
    [](const ::testing::TestParamInfo<WrittenReportRow>& info) { return std::string(info.param.name); });

TEST(ReportFile, AnotherStructuredReportIsNoDoseReport)
{
    CReportFile file;
    Open(file, "ESR_non-dose.dcm", "1.2.840.10008.5.1.4.1.1.88.22");
    CDcmObj_ItemList* dataset = nullptr;
    ASSERT_EQ(file.GetDataset(&dataset), S_OK);
    EXPECT_EQ(file.IsDoseReport(), FALSE);
    EXPECT_TRUE(file.GetReport()->m_sopCommon.sopInstanceUID.IsEmpty());
    EXPECT_EQ(file.GetReport()->m_tid10001.m_events.GetCount(), 0);
}

// A dose report whose SOP Common module cannot be read: the header still loads for its dump, the file is
// still a dose report for the dialog, and the failure is kept.
TEST(ReportFile, UnreadableReportStillLoadsTheHeader)
{
    const fs::path path = fs::path(::testing::TempDir()) / ("unreadable_report_" + std::to_string(::getpid()) + ".dcm");
    TestSupport::DicomFileBytes bytes;
    bytes.FileMeta(CReportFile::kXRayRadiationDoseSR, "1.2.840.10008.1.2.1")
        .Text(0x0008, 0x0016, "UI", CReportFile::kXRayRadiationDoseSR)
        .Text(0x0010, 0x0010, "PN", "Doe^Jane");
    bytes.WriteTo(path);
    CReportFile file;
    file.SetPath(path.string());
    file.SetName(path.filename().string());
    file.SetSopClassUid(CReportFile::kXRayRadiationDoseSR);
    CDcmObj_ItemList* dataset = nullptr;
    EXPECT_EQ(file.GetDataset(&dataset), S_OK);
    EXPECT_EQ(TextOf(*dataset, 0x0010, 0x0010), "Doe^Jane");
    EXPECT_EQ(file.IsDoseReport(), TRUE);
    EXPECT_TRUE(FAILED(file.GetReportResult()));
    EXPECT_EQ(file.GetReportProblem(), CReportFile::ReportProblem::UnreadableDocument);
    EXPECT_FALSE(file.CanShowReport());
    fs::remove(path);
}

// A header that ends in the middle of an element fails to load as before, and no report is read from it.
TEST(ReportFile, TruncatedHeaderLoadsNeitherDataSetNorReport)
{
    const fs::path path = fs::path(::testing::TempDir()) / ("truncated_report_" + std::to_string(::getpid()) + ".dcm");
    TestSupport::DicomFileBytes bytes;
    bytes.FileMeta(CReportFile::kXRayRadiationDoseSR, "1.2.840.10008.1.2.1")
        .Text(0x0008, 0x0016, "UI", CReportFile::kXRayRadiationDoseSR)
        .U16(0x0010)
        .U16(0x0010)
        .Raw("PN")
        .U16(40)
        .Raw("Doe");
    bytes.WriteTo(path);
    CReportFile file;
    file.SetPath(path.string());
    file.SetName(path.filename().string());
    file.SetSopClassUid(CReportFile::kXRayRadiationDoseSR);
    CDcmObj_ItemList* dataset = nullptr;
    EXPECT_EQ(file.GetDataset(&dataset), Utility::E_DECODING_HEADER);
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.IsDoseReport(), FALSE);
    fs::remove(path);
}

}  // namespace
