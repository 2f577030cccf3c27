// Tests of the dose report document: its SOP class, the accumulation of events, and real files through it.
#include "dicom/sr/report/CDcmSR_DoseReport.h"

#include "../modules/ModuleTestData.h"
#include "ReportTestData.h"
#include "SharedTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;
namespace fs = std::filesystem;

// The SOP class UID that a new or reset dose report carries.
constexpr const char* kDoseClass = "1.2.840.10008.5.1.4.1.1.88.67";

TEST(DoseReportClass, NewAndResetDocumentsHoldTheDoseReportClass)
{
    CDcmSR_DoseReport report;
    EXPECT_EQ(report.m_sopCommon.sopClassUID.str(), kDoseClass);
    EXPECT_TRUE(report.m_rootContentItem.m_isRoot);
    // Another class and an added event are set before Reset, so the checks below show that Reset
    // restores the dose report class and empties the events.
    report.m_sopCommon.sopClassUID = CString("1.2.840.10008.5.1.4.1.1.88.22");
    report.AddEvent();
    report.Reset();
    EXPECT_EQ(report.m_sopCommon.sopClassUID.str(), kDoseClass);
    EXPECT_EQ(report.GetEventCount(), 0);
}

TEST(DoseReportClass, ReadKeepsTheClassReadUntilTheNextReset)
{
    CDcmSR_DoseReport written;
    written.m_sopCommon.sopClassUID = CString("1.2.840.10008.5.1.4.1.1.88.22");
    written.m_sopCommon.sopInstanceUID = CString("1.2.3.9");
    // The content tree is built before writing.
    ASSERT_EQ(written.BuildContentTree(), S_OK);
    CDcmObj_ItemList list;
    ASSERT_EQ(written.WriteDataset(true, true, &list), S_OK);
    CDcmSR_DoseReport report;
    ASSERT_EQ(report.ReadDataset(&list), S_OK);
    // Reading keeps the class found in the data set instead of forcing the dose report class; only
    // Reset brings the dose report class back.
    EXPECT_EQ(report.m_sopCommon.sopClassUID.str(), "1.2.840.10008.5.1.4.1.1.88.22");
    report.Reset();
    EXPECT_EQ(report.m_sopCommon.sopClassUID.str(), kDoseClass);
}

TEST(DoseReportClass, FailuresOfTheDocumentAreFail)
{
    CDcmSR_DoseReport report;
    CDcmObj_ItemList list;
    // Every failure here returns E_FAIL, a null list or an empty data set included, where the base
    // report returns E_INVALIDARG for null arguments.
    EXPECT_EQ(report.WriteDataset(true, true, &list), E_FAIL) << "no instance UID";
    EXPECT_EQ(report.WriteDataset(true, true, nullptr), E_FAIL);
    EXPECT_EQ(report.ReadDataset(nullptr), E_FAIL);
    EXPECT_EQ(report.ReadDataset(&list), E_FAIL);
}

TEST(DoseReportEvents, AddObserverAndEventAppendToTheTemplate)
{
    CDcmSR_DoseReport report;
    // AddEvent appends a new event to m_tid10001.m_events and returns it, so the returned pointer
    // is the list's tail; AddObserver does the same for m_observers.
    CDcmSR_tid10003* event = report.AddEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(report.GetEventCount(), 1);
    EXPECT_EQ(report.m_tid10001.m_events.GetTail(), event);
    CDcmSR_tid1002* observer = report.AddObserver();
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(report.m_tid10001.m_observers.GetCount(), 1);
}

// One event type and the four split totals expected after accumulating a single event with dose
// area product 2.5 and reference point dose 0.001.
struct AccumulateCase {
    const char* name;
    int eventType;
    double fluoroDap, fluoroRp, acquisitionDap, acquisitionRp;
};

class DoseReportAccumulate : public testing::TestWithParam<AccumulateCase> {};

TEST_P(DoseReportAccumulate, EventTypeChoosesTheTotalsAndBothAddToTheOverallOnes)
{
    CDcmSR_DoseReport report;
    CDcmSR_tid10003 event;
    // Type 0 routes the event's values into the fluoroscopy totals and types 1 and 2 into the
    // acquisition totals; e.g. type 1 from zero gives acquisition 2.5 and 0.001 while the
    // fluoroscopy totals stay 0.
    event.m_irradiationEventType = GetParam().eventType;
    event.m_doseAreaProduct = 2.5;
    event.m_sourceData.m_doseRp = 0.001;
    const CDcmSR_tid10004& totals = report.m_tid10001.m_accumulatedDose.m_projectionDose;
    // The fluoroscopy time is captured before and compared after, since accumulating must leave it
    // unchanged.
    const double fluoroTime = totals.m_totalFluoroTime;
    EXPECT_EQ(report.AccumulateEvent(&event), S_OK);
    EXPECT_DOUBLE_EQ(totals.m_fluoroDoseAreaProductTotal, GetParam().fluoroDap);
    EXPECT_DOUBLE_EQ(totals.m_fluoroDoseRpTotal, GetParam().fluoroRp);
    EXPECT_DOUBLE_EQ(totals.m_acquisitionDoseAreaProductTotal, GetParam().acquisitionDap);
    EXPECT_DOUBLE_EQ(totals.m_acquisitionDoseRpTotal, GetParam().acquisitionRp);
    // Whatever the type, the overall totals also grow, here from 0 to 2.5 and to 0.001.
    EXPECT_DOUBLE_EQ(totals.m_doseAreaProductTotal, 2.5);
    EXPECT_DOUBLE_EQ(totals.m_doseRpTotal, 0.001);
    EXPECT_EQ(totals.m_totalFluoroTime, fluoroTime);
}

INSTANTIATE_TEST_SUITE_P(Rows, DoseReportAccumulate,
                         testing::Values(AccumulateCase{"Fluoroscopy", 0, 2.5, 0.001, 0.0, 0.0},
                                         AccumulateCase{"Stationary", 1, 0.0, 0.0, 2.5, 0.001},
                                         AccumulateCase{"Rotational", 2, 0.0, 0.0, 2.5, 0.001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DoseReportEvents, AccumulatedReferencePointIsTakenFromTheFirstEventThatDefinesOne)
{
    CDcmSR_DoseReport report;
    CDcmSR_tid10004& totals = report.m_tid10001.m_accumulatedDose.m_projectionDose;
    // A reference point of 0 in the totals is taken as undefined: the first event, with 3, sets it
    // and the second, with 5, no longer replaces it.
    totals.m_referencePoint = 0;
    CDcmSR_tid10003 first, second;
    first.m_sourceData.m_referencePoint = 3;
    second.m_sourceData.m_referencePoint = 5;
    report.AccumulateEvent(&first);
    report.AccumulateEvent(&second);
    EXPECT_EQ(totals.m_referencePoint, 3);
}

TEST(DoseReportEvents, EmptyAccumulatedReferenceTextIsTakenFromAnEvent)
{
    CDcmSR_DoseReport report;
    CDcmSR_tid10004& totals = report.m_tid10001.m_accumulatedDose.m_projectionDose;
    // The defined reference point 2 stays although the event holds 4, yet the empty text is still
    // filled from the event; the two are taken independently.
    totals.m_referencePoint = 2;
    totals.m_referencePointText = CString();
    CDcmSR_tid10003 event;
    event.m_sourceData.m_referencePoint = 4;
    event.m_sourceData.m_referencePointText = CString("15 cm above the table");
    report.AccumulateEvent(&event);
    EXPECT_EQ(totals.m_referencePoint, 2);
    EXPECT_EQ(totals.m_referencePointText.str(), "15 cm above the table");
}

TEST(DoseReportEvents, NullEventChangesNothing)
{
    CDcmSR_DoseReport report;
    const CDcmSR_tid10004& totals = report.m_tid10001.m_accumulatedDose.m_projectionDose;
    // A null event is accepted with S_OK and leaves every total and the reference point at 0.
    EXPECT_EQ(report.AccumulateEvent(nullptr), S_OK);
    EXPECT_EQ(totals.m_doseAreaProductTotal, 0.0);
    EXPECT_EQ(totals.m_doseRpTotal, 0.0);
    EXPECT_EQ(totals.m_referencePoint, 0);
}

using DoseReportFiles = OwnFolder;

TEST_F(DoseReportFiles, BuiltReportIsSavedAndLoadedWithItsEvents)
{
    CDcmSR_DoseReport report;
    report.m_sopCommon.sopInstanceUID = CString("1.2.3.10");
    CDcmSR_tid10003* event = report.AddEvent();
    event->m_irradiationEventUid = CString("1.2.3.11");
    event->m_doseAreaProduct = 2.5;
    // Accumulation is done by the caller; the saved totals, 2.5 here, are checked after loading.
    report.AccumulateEvent(event);
    // Private flags are written to the file and read back, so 6 must survive the save and load.
    report.m_privateFlags = 6;
    const std::string path = PathOf("dose.dcm");
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
    CDcmSR_DoseReport read;
    ASSERT_EQ(read.LoadFile(path.c_str()), S_OK);
    EXPECT_EQ(read.GetEventCount(), 1);
    // The loaded document carries the dose report class although none was set before saving.
    EXPECT_EQ(read.m_sopCommon.sopClassUID.str(), kDoseClass);
    EXPECT_DOUBLE_EQ(read.m_tid10001.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal, 2.5);
    EXPECT_EQ(read.m_privateFlags, 6u);
}

const fs::path kDoseReports = SharedData::Folder("dose-reports");

class DoseReportRealFile : public OwnFolder, public testing::WithParamInterface<std::string> {};

TEST_P(DoseReportRealFile, ModulesAndWhatTheTemplateReadSurviveSaveAndLoad)
{
    const std::string source = (kDoseReports / GetParam()).string();
    ASSERT_TRUE(SharedData::IsSharedFile(source));
    // plain loads the same file as a KeptTreeReport; the dose report's LoadFile result is not
    // asserted, only that its modules dump the same as plain's.
    KeptTreeReport plain;
    ASSERT_EQ(plain.LoadFile(source.c_str()), S_OK);
    CDcmSR_DoseReport report;
    report.LoadFile(source.c_str());
    EXPECT_EQ(Dump(report), Dump(plain)) << "the modules are read even where the template stops";

    const fs::path first = folder_ / "first.dcm";
    ASSERT_EQ(report.SaveFile(true, true, first.string().c_str()), S_OK);
    CDcmSR_DoseReport read;
    ASSERT_EQ(read.LoadFile(first.string().c_str()), S_OK);
    // Writing fills defaults into the equipment module, so the source is adjusted the same way
    // before comparing with what was read back.
    AsWritten(report.m_equipment);
    EXPECT_EQ(Dump(read), Dump(report));
    EXPECT_EQ(read.GetEventCount(), report.GetEventCount());
    EXPECT_EQ(read.m_tid10001.m_observers.GetCount(), report.m_tid10001.m_observers.GetCount());

    const fs::path second = folder_ / "second.dcm";
    ASSERT_EQ(read.SaveFile(true, true, second.string().c_str()), S_OK);
    // Saving what was read back must give byte for byte the first file, so a second round trip
    // changes nothing.
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

INSTANTIATE_TEST_SUITE_P(Files, DoseReportRealFile, testing::ValuesIn(SharedData::Files("dose-reports", ".dcm")),
                         SharedData::TestName);

}  // namespace
}  // namespace Dicom::DicomSR
