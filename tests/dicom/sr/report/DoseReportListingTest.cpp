// The dose report model over the shared real reports, against a listing made once by an independent
// reader (tools/make_dose_report_listing.py, with pydicom): as read, and again once saved and loaded.
#include "dicom/sr/content/DcmSRCodedConcepts.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include "ReportTestData.h"
#include "SharedTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using Line = std::vector<std::string>;

const fs::path kDoseReports = SharedData::Folder("dose-reports");
// Stands in the model's listing for a row that names no code of its table.
const std::string kUndefined = "?";

// The listing's lines by file name, each split at its spaces.
std::map<std::string, std::vector<Line>> ReadListing()
{
    std::map<std::string, std::vector<Line>> reports;
    std::ifstream file(VELTRASCOPE_DOSE_LISTING);
    std::string text;
    std::vector<Line>* current = nullptr;
    while (std::getline(file, text)) {
        std::istringstream words(text);
        Line line;
        for (std::string word; words >> word;)
            line.push_back(word);
        if (line.size() == 2 && line[0] == "report")
            current = &reports[line[1]];
        else if (current && !line.empty())
            current->push_back(line);
    }
    return reports;
}

std::string Number(double value)
{
    std::ostringstream text;
    text.precision(17);
    text << value;
    return text.str();
}

std::string CodeOf(const DCMR_CODEDEF* table, int row)
{
    return row >= 0 && row < CountTableRows(table) ? table[row].codeValue : kUndefined;
}

std::string RegionOf(int row)
{
    return row == DCMR_ANATOMIC_REGION_UNDEFINED ? kUndefined : CodeOf(DCMR_ANATOMIC_REGIONS, row);
}

std::string FilterCodeOf(const DCMR_CODEDEF* table, int row)
{
    return row == 0 ? kUndefined : CodeOf(table, row);
}

// What the model holds, in the listing's lines.
std::vector<Line> ModelListing(CDcmSR_DoseReport& report)
{
    std::vector<Line> lines;
    CDcmSR_tid10001& root = report.m_tid10001;
    for (POSITION position = root.m_observers.GetHeadPosition(); position;)
        lines.push_back({"observer", root.m_observers.GetNext(position)->m_deviceObserver.m_deviceObserverUid.str()});
    const CDcmSR_tid10004& totals = root.m_accumulatedDose.m_projectionDose;
    lines.push_back({"total", CodeOf(DCMR_PLANES, root.m_accumulatedDose.m_acquisitionPlane),
                     Number(totals.m_doseAreaProductTotal), Number(totals.m_doseRpTotal),
                     Number(totals.m_fluoroDoseAreaProductTotal), Number(totals.m_fluoroDoseRpTotal),
                     Number(totals.m_totalFluoroTime), Number(totals.m_acquisitionDoseAreaProductTotal),
                     Number(totals.m_acquisitionDoseRpTotal), Number(totals.m_totalAcquisitionTime)});
    std::vector<Line> filters;
    for (POSITION position = root.m_events.GetHeadPosition(); position;) {
        const CDcmSR_tid10003& event = *root.m_events.GetNext(position);
        const CDcmSR_tid10003b& source = event.m_sourceData;
        const std::string uid = event.m_irradiationEventUid.str();
        lines.push_back({"event", uid, CodeOf(DCMR_EVENT_TYPES, event.m_irradiationEventType),
                         CodeOf(DCMR_PLANES, event.m_acquisitionPlane), RegionOf(event.m_targetRegion),
                         Number(event.m_doseAreaProduct), Number(source.m_doseRp), Number(source.m_kvp),
                         Number(source.m_xrayTubeCurrent), Number(source.m_exposureTime),
                         Number(source.m_numberOfPulses)});
        for (POSITION at = source.m_filters.GetHeadPosition(); at;) {
            const auto& filter = *source.m_filters.GetNext(at);
            lines.push_back({"filter", uid, FilterCodeOf(DCMR_FILTER_TYPES, filter.m_filterType),
                             FilterCodeOf(DCMR_FILTER_MATERIALS, filter.m_filterMaterial),
                             Number(filter.m_thicknessMinimum), Number(filter.m_thicknessMaximum)});
        }
    }
    return lines;
}

// The table a code field of a line refers to when the model may hold no row for the listed code.
const DCMR_CODEDEF* UndefinedTableOf(const Line& line, size_t field)
{
    if (line[0] == "event" && field == 4)
        return DCMR_ANATOMIC_REGIONS;
    if (line[0] == "filter" && field == 2)
        return DCMR_FILTER_TYPES;
    if (line[0] == "filter" && field == 3)
        return DCMR_FILTER_MATERIALS;
    return nullptr;
}

// The fields of a line that hold numbers: those after the codes.
bool IsNumberField(const Line& line, size_t field)
{
    return (line[0] == "total" && field >= 2) || (line[0] == "event" && field >= 5) ||
           (line[0] == "filter" && field >= 4);
}

void ExpectSameField(const Line& model, const Line& listed, size_t field)
{
    const std::string& held = model[field];
    const std::string& expected = listed[field];
    if (IsNumberField(listed, field)) {
        const double heldValue = std::strtod(held.c_str(), nullptr);
        const double expectedValue = std::strtod(expected.c_str(), nullptr);
        EXPECT_LE(std::fabs(heldValue - expectedValue), 1e-9 * std::fabs(expectedValue))
            << listed[0] << " field " << field << ": " << held << " against " << expected;
        return;
    }
    if (held == kUndefined) {
        int row = -1;
        const DCMR_CODEDEF* table = UndefinedTableOf(listed, field);
        ASSERT_NE(table, nullptr) << listed[0] << " field " << field << " names no row: " << expected;
        EXPECT_TRUE(expected == "-" || FAILED(FindCodedConcept(expected.c_str(), row, table)))
            << listed[0] << " field " << field << ": a code of the table read as none: " << expected;
        return;
    }
    EXPECT_EQ(held, expected) << listed[0] << " field " << field;
}

void ExpectListing(CDcmSR_DoseReport& report, const std::vector<Line>& listed)
{
    const std::vector<Line> model = ModelListing(report);
    ASSERT_EQ(model.size(), listed.size());
    for (size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(model[i].size(), listed[i].size()) << "line " << i;
        EXPECT_EQ(model[i][0], listed[i][0]) << "line " << i;
        for (size_t field = 1; field < model[i].size(); ++field)
            ExpectSameField(model[i], listed[i], field);
    }
}

class DoseReportListing : public OwnFolder, public testing::WithParamInterface<std::string> {};

TEST_P(DoseReportListing, ModelHoldsWhatTheIndependentReaderListsAsReadAndOnceSaved)
{
    const std::map<std::string, std::vector<Line>> listing = ReadListing();
    ASSERT_EQ(listing.count(GetParam()), 1u) << "not in the listing";
    const std::vector<Line>& listed = listing.at(GetParam());
    CDcmSR_DoseReport report;
    ASSERT_TRUE(SharedData::IsSharedFile(kDoseReports / GetParam()));
    ASSERT_EQ(report.LoadFile((kDoseReports / GetParam()).string().c_str()), S_OK);
    ExpectListing(report, listed);

    const fs::path saved = folder_ / "saved.dcm";
    ASSERT_EQ(report.SaveFile(true, true, saved.string().c_str()), S_OK);
    CDcmSR_DoseReport read;
    ASSERT_EQ(read.LoadFile(saved.string().c_str()), S_OK);
    ExpectListing(read, listed);

    const fs::path dump = folder_ / "dump.txt";
    const std::string command = "dcmdump \"" + saved.string() + "\" > \"" + dump.string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream complaints(dump);
    std::string line;
    while (std::getline(complaints, line)) {
        EXPECT_NE(line.rfind("E:", 0), 0u) << line;
        EXPECT_NE(line.rfind("W:", 0), 0u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DoseReportListing,
                         testing::Values("DX-RDSR-Canon_CXDI.dcm", "Dual-RDSR-DX.dcm", "MG-RDSR-Hologic_2D.dcm",
                                         "RF-RDSR-GE.dcm", "RF-RDSR-Philips_Allura.dcm"),
                         SharedData::TestName);

class OtherReport : public testing::TestWithParam<std::string> {};

TEST_P(OtherReport, IsRefused)
{
    ASSERT_TRUE(SharedData::IsSharedFile(kDoseReports / GetParam()));
    CDcmSR_DoseReport report;
    EXPECT_EQ(report.LoadFile((kDoseReports / GetParam()).string().c_str()), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Files, OtherReport, testing::Values("CT-RDSR-GEPixelMed.dcm", "ESR_non-dose.dcm"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, 2);
                         });

}  // namespace
}  // namespace Dicom::DicomSR
