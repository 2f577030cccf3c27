// What a real dose report may hold and the report still reads: one table of small trees per rule.
#include "dicom/sr/templates/CDcmSR_tid10001.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include "TemplateTestTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;
using Tree = CDcmSR_modSRContentItem;

// Adds a child under CONTAINS with a concept of the DCM scheme and the given value type but no
// value. The callers add the value, or leave it out on purpose.
Tree* AddChildItem(Tree& parent, const char* conceptCode, DCMSR_VALUETYPE valueType)
{
    Tree* item = parent.AddChild();
    item->SetRelationshipType(DCMSR_RELATIONSHIP_CONTAINS);
    item->SetConceptName(conceptCode, "Concept", "DCM", nullptr);
    item->SetValueType(valueType);
    return item;
}

// A container child that further items nest under; the checks below read the 113706, 113702,
// 113771 and 122505 containers as event, accumulated dose, filter and calibration.
Tree* AddContainer(Tree& parent, const char* conceptCode)
{
    Tree* item = AddChildItem(parent, conceptCode, DCMSR_VALUETYPE_CONTAINER);
    item->SetContainerTemplate(0, -1);
    return item;
}

// The unit string goes in as both code value and meaning under the UCUM scheme, and m_hasValue
// marks the item as carrying a value.
Tree* AddNumber(Tree& parent, const char* conceptCode, double value, const char* unit)
{
    Tree* item = AddChildItem(parent, conceptCode, DCMSR_VALUETYPE_NUM);
    item->m_content.m_numeric.SetNumeric(value, unit, unit, "UCUM", nullptr);
    item->m_content.m_hasValue = true;
    return item;
}

// A NUM item whose Measured Value Sequence is empty and that has no qualifier, as DICOM allows.
Tree* AddEmptyNumber(Tree& parent, const char* conceptCode)
{
    Tree* item = AddChildItem(parent, conceptCode, DCMSR_VALUETYPE_NUM);
    // m_hasValue is set while no numeric value is, which gives the empty number the reader must
    // take as no value.
    item->m_content.m_hasValue = true;
    return item;
}

// Every report tree starts with the procedure item coded 113704, which ReportIdentity shows is
// accepted, so each case only adds what its rule needs.
std::unique_ptr<Tree> ReportRoot()
{
    auto root = MakeRoot();
    AddCodedChild(*root, "121058", "113704");
    return root;
}

// A report tree, built by a case and read back through a data set, and what the read must give.
struct TreeCase {
    const char* name;
    std::function<void(Tree& root)> build;
    std::function<void(const CDcmSR_tid10001& report)> check;
};

// The tree goes through a data set before reading, so a rule holds only if storage keeps what the
// build made. The read must succeed before the check runs.
void ReadAndCheck(const TreeCase& c)
{
    auto root = ReportRoot();
    c.build(*root);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    CDcmSR_tid10001 report;
    ASSERT_EQ(report.ReadContent(*stored), S_OK);
    c.check(report);
}

// Expects exactly one event and hands the first one to the checks.
const CDcmSR_tid10003& OnlyEvent(const CDcmSR_tid10001& report)
{
    EXPECT_EQ(report.m_events.GetCount(), 1);
    return *report.m_events.GetHead();
}

// Names each instance after its case, for the parameter name gtest reports.
std::string CaseName(const testing::TestParamInfo<TreeCase>& info)
{
    return info.param.name;
}

// Concepts of no row of the concept table are passed over with their children, wherever they stand.
class UnknownConcepts : public testing::TestWithParam<TreeCase> {};

TEST_P(UnknownConcepts, ArePassedOverWithTheirChildren)
{
    ReadAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnknownConcepts,
    testing::Values(
        TreeCase{"PrivateConceptInTheRoot",
                 [](Tree& root) {
                     // Neither the private coded item nor the private container is read, and the
                     // procedure item nested in the container is skipped with it. Read as the
                     // report's procedure, its P5-08000 would refuse the report, as the
                     // ComputedTomography identity case shows. The 113854 item after them still
                     // gives one source of dose.
                     AddCodedChild(root, "99PRIV", "1");
                     AddCodedChild(*AddContainer(root, "99PRIV"), "121058", "P5-08000");
                     AddCodedChild(root, "113854", "113856");
                 },
                 [](const CDcmSR_tid10001& r) { EXPECT_EQ(r.m_sourcesOfDose.GetCount(), 1); }},
        TreeCase{"StandardCodesInTheEvent",
                 [](Tree& root) {
                     // The three mm items are concepts the event reader has no row for; the kVp
                     // item after them is still read.
                     Tree* event = AddContainer(root, "113706");
                     AddNumber(*event, "113750", 1148, "mm");
                     AddNumber(*event, "113737", 700, "mm");
                     AddNumber(*event, "113751", 12, "mm");
                     AddNumber(*event, "113733", 70, "kV");
                 },
                 [](const CDcmSR_tid10001& r) { EXPECT_DOUBLE_EQ(OnlyEvent(r).m_sourceData.m_kvp, 70); }},
        TreeCase{"PrivateNumbersInTheAccumulatedDose",
                 [](Tree& root) {
                     Tree* accumulated = AddContainer(root, "113702");
                     // The private 001 number is passed over, and the dose area product after it
                     // is still read.
                     AddNumber(*accumulated, "001", 1065, "mm");
                     AddNumber(*accumulated, "113722", 2.5e-5, "Gy.m2");
                 },
                 [](const CDcmSR_tid10001& r) {
                     EXPECT_DOUBLE_EQ(r.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal, 2.5e-5);
                 }},
        TreeCase{"UnknownConceptInAnObserver",
                 [](Tree& root) {
                     // The unknown text sits between the observer type and the UID and does not
                     // end the device run, so the UID is still read.
                     AddCodedChild(root, "121005", "121007");
                     AddTextChild(root, "000000", "Other");
                     AddTextChild(root, "121012", "1.2.3");
                 },
                 [](const CDcmSR_tid10001& r) {
                     ASSERT_EQ(r.m_observers.GetCount(), 1);
                     EXPECT_EQ(r.m_observers.GetHead()->m_deviceObserver.m_deviceObserverUid.str(), "1.2.3");
                 }},
        TreeCase{"UnknownConceptInAFilter",
                 [](Tree& root) {
                     Tree* filter = AddContainer(*AddContainer(root, "113706"), "113771");
                     // The unknown text comes before the material, which must still map to row 3.
                     AddTextChild(*filter, "113999", "Other");
                     AddCodedChild(*filter, "113757", "C-127F9");
                 },
                 [](const CDcmSR_tid10001& r) {
                     ASSERT_EQ(OnlyEvent(r).m_sourceData.m_filters.GetCount(), 1);
                     EXPECT_EQ(OnlyEvent(r).m_sourceData.m_filters.GetHead()->m_filterMaterial, 3);
                 }}),
    CaseName);

// The identity of the report stays checked: another procedure or another root refuses the whole report.
struct IdentityCase {
    const char* name;
    const char* rootConcept;
    const char* procedure;
    HRESULT result;
};

class ReportIdentity : public testing::TestWithParam<IdentityCase> {};

// Reads the tree directly, without a data set. Only the root concept 113701 with procedure 113704
// or P5-40010 gives S_OK; any other procedure or root concept refuses the whole report, though the
// event in it is valid.
TEST_P(ReportIdentity, ProcedureReportedAndRootDecide)
{
    auto root = MakeRoot();
    root->SetConceptName(GetParam().rootConcept, "Root", "DCM", nullptr);
    AddCodedChild(*root, "121058", GetParam().procedure);
    AddNumber(*AddContainer(*root, "113706"), "113733", 70, "kV");
    CDcmSR_tid10001 report;
    EXPECT_EQ(report.ReadContent(*root), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportIdentity,
                         testing::Values(IdentityCase{"ProjectionXRay", "113701", "113704", S_OK},
                                         IdentityCase{"Mammography", "113701", "P5-40010", S_OK},
                                         IdentityCase{"ComputedTomography", "113701", "P5-08000", E_FAIL},
                                         IdentityCase{"PrivateProcedure", "113701", "99PROC", E_FAIL},
                                         IdentityCase{"OtherDocument", "18748-4", "113704", E_FAIL}),
                         [](const testing::TestParamInfo<IdentityCase>& info) { return std::string(info.param.name); });

// Units in another UCUM spelling or another scale of the quantity kept are taken in the model's unit;
// a unit of another quantity passes the item over.
struct UnitCase {
    // One unit case. field picks the model field the number lands in, and expected is the value in
    // that field's unit.
    const char* name;
    const char* conceptCode;
    double value;
    const char* unit;
    double expected;
    double (*field)(const CDcmSR_tid10003&);
};

double DoseAreaProduct(const CDcmSR_tid10003& e) { return e.m_doseAreaProduct; }
double DoseRp(const CDcmSR_tid10003& e) { return e.m_sourceData.m_doseRp; }
double Exposure(const CDcmSR_tid10003& e) { return e.m_sourceData.m_exposure; }
double PulseRate(const CDcmSR_tid10003& e) { return e.m_sourceData.m_pulseRate; }
double ExposureTime(const CDcmSR_tid10003& e) { return e.m_sourceData.m_exposureTime; }
double IrradiationDuration(const CDcmSR_tid10003& e) { return e.m_sourceData.m_irradiationDuration; }
double Kvp(const CDcmSR_tid10003& e) { return e.m_sourceData.m_kvp; }

class Units : public testing::TestWithParam<UnitCase> {};

TEST_P(Units, AreTakenInTheModelsUnit)
{
    auto root = ReportRoot();
    AddNumber(*AddContainer(*root, "113706"), GetParam().conceptCode, GetParam().value, GetParam().unit);
    CDcmSR_tid10001 report;
    ASSERT_EQ(report.ReadContent(*root), S_OK);
    ASSERT_EQ(report.m_events.GetCount(), 1);
    // The tolerance is relative to the expected value, so for an expected 0 it is zero and the
    // field must stay exactly 0.
    EXPECT_NEAR(GetParam().field(*report.m_events.GetHead()), GetParam().expected, 1e-12 * GetParam().expected);
}

// For example, 0.239 dGy.cm2 is 0.239 × 0.1 Gy × 1e-4 m2 = 2.39e-6 Gy.m2, and 3.65 mGy is 3.65e-3
// Gy. For exposure time 0.854 s becomes 854 ms, while 13066 ms of irradiation duration becomes
// 13.066 s. mm on the kVp concept is another quantity, so kVp stays 0.
INSTANTIATE_TEST_SUITE_P(
    Spellings, Units,
    testing::Values(UnitCase{"MicroAmpereSecondsWithADot", "113736", 800, "uA.s", 800, Exposure},
                    UnitCase{"GrayMetreSquaredWithoutADot", "122130", 2.39e-6, "Gym2", 2.39e-6, DoseAreaProduct},
                    UnitCase{"PulsesPerSecondWithoutBraces", "113791", 7.5, "pulse/s", 7.5, PulseRate},
                    UnitCase{"PerSecond", "113791", 15, "/s", 15, PulseRate},
                    UnitCase{"MilliGray", "113738", 3.65, "mGy", 3.65e-3, DoseRp},
                    UnitCase{"DeciGray", "113738", 2.5, "dGy", 0.25, DoseRp},
                    UnitCase{"DeciGraySquareCentimetre", "122130", 0.239, "dGy.cm2", 2.39e-6, DoseAreaProduct},
                    UnitCase{"CentiGraySquareCentimetre", "122130", 2.39, "cGy.cm2", 2.39e-6, DoseAreaProduct},
                    UnitCase{"MilliGraySquareCentimetre", "122130", 23.9, "mGy.cm2", 2.39e-6, DoseAreaProduct},
                    UnitCase{"GraySquareCentimetre", "122130", 0.0239, "Gy.cm2", 2.39e-6, DoseAreaProduct},
                    UnitCase{"SecondsToMilliseconds", "113824", 0.854, "s", 854, ExposureTime},
                    UnitCase{"MillisecondsToSeconds", "113742", 13066, "ms", 13.066, IrradiationDuration},
                    UnitCase{"AnotherQuantityIsPassedOver", "113733", 70, "mm", 0, Kvp}),
    [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

// Coded values that no row of their table holds, and the older code of Exposure Time.
class CodedValues : public testing::TestWithParam<TreeCase> {};

TEST_P(CodedValues, ReadIntoTheirRows)
{
    ReadAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodedValues,
    testing::Values(
        TreeCase{"FilterTypeAndMaterialOfNoRowAreUndefined",
                 [](Tree& root) {
                     // Neither the filter type code nor the material code is in its table, so both
                     // read as row 0, while the thickness next to them is still read.
                     Tree* filter = AddContainer(*AddContainer(root, "113706"), "113771");
                     AddCodedChild(*filter, "113772", "111650");
                     AddCodedChild(*filter, "113757", "C-164F9");
                     AddNumber(*filter, "113758", 0.05, "mm");
                 },
                 [](const CDcmSR_tid10001& r) {
                     ASSERT_EQ(OnlyEvent(r).m_sourceData.m_filters.GetCount(), 1);
                     const auto& filter = *OnlyEvent(r).m_sourceData.m_filters.GetHead();
                     EXPECT_EQ(filter.m_filterType, 0);
                     EXPECT_EQ(filter.m_filterMaterial, 0);
                     EXPECT_DOUBLE_EQ(filter.m_thicknessMinimum, 0.05);
                 }},
        TreeCase{"FlatFilter",
                 [](Tree& root) {
                     // This filter type code maps to row 5.
                     AddCodedChild(*AddContainer(*AddContainer(root, "113706"), "113771"), "113772", "113653");
                 },
                 [](const CDcmSR_tid10001& r) {
                     ASSERT_EQ(OnlyEvent(r).m_sourceData.m_filters.GetCount(), 1);
                     EXPECT_EQ(OnlyEvent(r).m_sourceData.m_filters.GetHead()->m_filterType, 5);
                 }},
        TreeCase{"TargetRegionOfNoRowIsUndefined",
                 [](Tree& root) { AddCodedChild(*AddContainer(root, "113706"), "123014", "T-B3000"); },
                 [](const CDcmSR_tid10001& r) {
                     // The region code is in no row of the anatomic table, so the event holds the
                     // undefined constant instead of failing the read.
                     EXPECT_EQ(OnlyEvent(r).m_targetRegion, DCMR_ANATOMIC_REGION_UNDEFINED);
                 }},
        TreeCase{"OlderExposureTimeCode",
                 [](Tree& root) { AddNumber(*AddContainer(root, "113706"), "113735", 2, "ms"); },
                 [](const CDcmSR_tid10001& r) { EXPECT_DOUBLE_EQ(OnlyEvent(r).m_sourceData.m_exposureTime, 2); }}),
    CaseName);

// Writing a report with an undefined region must leave the region item out, and reading must
// restore undefined. The loop checks that no child of the event carries concept index 39.
TEST(UndefinedTargetRegion, IsLeftOutOnWritingAndReadsBackUndefined)
{
    CDcmSR_tid10001 report;
    report.AddEvent()->m_targetRegion = DCMR_ANATOMIC_REGION_UNDEFINED;
    Tree root;
    // The root is a plain tree marked as root, so WriteContent starts from an empty tree.
    root.m_isRoot = true;
    ASSERT_EQ(report.WriteContent(root), S_OK);
    auto stored = ThroughDataset(root);
    ASSERT_NE(stored, nullptr);
    CDcmSR_tid10001 read;
    ASSERT_EQ(read.ReadContent(*stored), S_OK);
    EXPECT_EQ(OnlyEvent(read).m_targetRegion, DCMR_ANATOMIC_REGION_UNDEFINED);
    // The check takes the event as the last child of the stored root.
    const Tree* event = stored->GetChildAt(stored->GetChildCount() - 1);
    for (int i = 0; i < event->GetChildCount(); ++i)
        EXPECT_NE(ReadConceptIndex(*event->GetChildAt(i)), 39) << "a Target Region item was written";
}

// Dates: a DT with a date and no time, an empty calibration date.
class Dates : public testing::TestWithParam<TreeCase> {};

TEST_P(Dates, Read)
{
    ReadAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Values, Dates,
    testing::Values(
        TreeCase{"DateTimeOfADate",
                 [](Tree& root) {
                     // A DATETIME at midnight, a date only, must read back as that same moment.
                     Tree* started = AddChildItem(*AddContainer(root, "113706"), "111526", DCMSR_VALUETYPE_DATETIME);
                     started->m_content.m_dateTimeValue = COleDateTime(2017, 8, 16, 0, 0, 0);
                     started->m_content.m_hasValue = true;
                 },
                 [](const CDcmSR_tid10001& r) {
                     EXPECT_TRUE(OnlyEvent(r).m_dateTimeStarted == COleDateTime(2017, 8, 16, 0, 0, 0));
                 }},
        TreeCase{"EmptyCalibrationDate",
                 [](Tree& root) {
                     // The calibration date item gets no value at all, so the date reads back with
                     // a status other than valid, while the factor after it is still read.
                     Tree* calibration = AddContainer(*AddContainer(root, "113702"), "122505");
                     AddChildItem(*calibration, "113723", DCMSR_VALUETYPE_DATETIME);
                     AddNumber(*calibration, "122322", 1, "1");
                 },
                 [](const CDcmSR_tid10001& r) {
                     ASSERT_EQ(r.m_accumulatedDose.m_calibrations.GetCount(), 1);
                     const CDcmSR_CalibrationMc& calibration = *r.m_accumulatedDose.m_calibrations.GetHead();
                     EXPECT_NE(calibration.m_calibrationDate.GetStatus(), COleDateTime::valid);
                     EXPECT_DOUBLE_EQ(calibration.m_calibrationFactor, 1);
                 }}),
    CaseName);

// Numbers with an empty Measured Value Sequence and no qualifier read as no value.
class EmptyNumbers : public testing::TestWithParam<TreeCase> {};

TEST_P(EmptyNumbers, ReadAsZero)
{
    ReadAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Places, EmptyNumbers,
    testing::Values(TreeCase{"DoseAtTheReferencePoint",
                             [](Tree& root) {
                                 Tree* event = AddContainer(root, "113706");
                                 // The empty dose reads as 0 and does not stop the kVp after it
                                 // from being read.
                                 AddEmptyNumber(*event, "113738");
                                 AddNumber(*event, "113733", 90, "kV");
                             },
                             [](const CDcmSR_tid10001& r) {
                                 EXPECT_EQ(OnlyEvent(r).m_sourceData.m_doseRp, 0.0);
                                 EXPECT_DOUBLE_EQ(OnlyEvent(r).m_sourceData.m_kvp, 90);
                             }},
                    TreeCase{"DoseAtTheReferencePointTotal",
                             [](Tree& root) {
                                 Tree* accumulated = AddContainer(root, "113702");
                                 // The empty total reads as 0, and the acquisition time after it
                                 // is still read as 0.005 s.
                                 AddEmptyNumber(*accumulated, "113725");
                                 AddNumber(*accumulated, "113855", 0.005, "s");
                             },
                             [](const CDcmSR_tid10001& r) {
                                 EXPECT_EQ(r.m_accumulatedDose.m_projectionDose.m_doseRpTotal, 0.0);
                                 EXPECT_DOUBLE_EQ(r.m_accumulatedDose.m_projectionDose.m_totalAcquisitionTime, 0.005);
                             }}),
    CaseName);

// Every concept of a sub-template reaches its reader wherever it stands in its container.
class ItemOrder : public testing::TestWithParam<TreeCase> {};

TEST_P(ItemOrder, LosesNothing)
{
    ReadAndCheck(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ItemOrder,
    testing::Values(
        TreeCase{"ReferencePointBeforeTheEventsOwnItems",
                 [](Tree& root) {
                     // The reference point code and a text item come before the dose; the code
                     // must map to row 2 and the dose still be read.
                     Tree* event = AddContainer(root, "113706");
                     AddCodedChild(*event, "113780", "113861");
                     AddTextChild(*event, "113769", "1.2.3");
                     AddNumber(*event, "113738", 0.001, "Gy");
                 },
                 [](const CDcmSR_tid10001& r) {
                     EXPECT_EQ(OnlyEvent(r).m_sourceData.m_referencePoint, 2);
                     EXPECT_DOUBLE_EQ(OnlyEvent(r).m_sourceData.m_doseRp, 0.001);
                 }},
        TreeCase{"FiltersAfterOtherItems",
                 [](Tree& root) {
                     // Two filter containers are split by other items. Both filters must be kept,
                     // along with the event type code between them, which maps to row 1.
                     Tree* event = AddContainer(root, "113706");
                     AddNumber(*event, "113738", 0.001, "Gy");
                     AddNumber(*event, "112011", 0, "deg");
                     AddCodedChild(*AddContainer(*event, "113771"), "113772", "113650");
                     AddCodedChild(*event, "113721", "113611");
                     AddCodedChild(*AddContainer(*event, "113771"), "113772", "113651");
                 },
                 [](const CDcmSR_tid10001& r) {
                     EXPECT_EQ(OnlyEvent(r).m_sourceData.m_filters.GetCount(), 2);
                     EXPECT_EQ(OnlyEvent(r).m_irradiationEventType, 1);
                 }},
        TreeCase{"DetectorDataBetweenSourceData",
                 [](Tree& root) {
                     // The detector item sits between two source items, so each sub-template must
                     // pick its own items out of one container.
                     Tree* event = AddContainer(root, "113706");
                     AddNumber(*event, "113733", 90, "kV");
                     AddNumber(*event, "113845", 326, "1");
                     AddNumber(*event, "113734", 160, "mA");
                 },
                 [](const CDcmSR_tid10001& r) {
                     EXPECT_DOUBLE_EQ(OnlyEvent(r).m_sourceData.m_xrayTubeCurrent, 160);
                     EXPECT_DOUBLE_EQ(OnlyEvent(r).m_detectorData.m_exposureIndex, 326);
                 }},
        TreeCase{"TotalsAroundTheReferencePointAndTheDevice",
                 [](Tree& root) {
                     // Reference point text and a device role code sit among the totals and must
                     // not end the run that reads them.
                     Tree* accumulated = AddContainer(root, "113702");
                     AddTextChild(*accumulated, "113780", "15cm below isocenter");
                     AddNumber(*accumulated, "113722", 1.5e-4, "Gy.m2");
                     AddCodedChild(*accumulated, "113876", "113859");
                     AddNumber(*accumulated, "113730", 13, "s");
                 },
                 [](const CDcmSR_tid10001& r) {
                     const CDcmSR_tid10004& totals = r.m_accumulatedDose.m_projectionDose;
                     EXPECT_EQ(totals.m_referencePointText, "15cm below isocenter");
                     EXPECT_DOUBLE_EQ(totals.m_doseAreaProductTotal, 1.5e-4);
                     EXPECT_DOUBLE_EQ(totals.m_totalFluoroTime, 13);
                 }},
        TreeCase{"DeviceObserverNameBeforeItsUid",
                 [](Tree& root) {
                     // The name comes before the UID, and the device reader still takes both.
                     AddCodedChild(root, "121005", "121007");
                     AddTextChild(root, "121013", "Unit");
                     AddTextChild(root, "121012", "1.2.3");
                 },
                 [](const CDcmSR_tid10001& r) {
                     ASSERT_EQ(r.m_observers.GetCount(), 1);
                     EXPECT_EQ(r.m_observers.GetHead()->m_deviceObserver.m_deviceObserverName, "Unit");
                     EXPECT_EQ(r.m_observers.GetHead()->m_deviceObserver.m_deviceObserverUid.str(), "1.2.3");
                 }}),
    CaseName);

}  // namespace
}  // namespace Dicom::DicomSR
