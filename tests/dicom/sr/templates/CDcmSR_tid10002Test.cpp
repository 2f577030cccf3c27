// Tests of the accumulated X-ray dose data and its calibrations in a content tree.
#include "dicom/sr/templates/CDcmSR_tid10002.h"

#include "dicom/sr/templates/CDcmSR_CalibrationMc.h"

#include "../content/DcmSRContentTestData.h"
#include "TemplateTestTree.h"

#include <gtest/gtest.h>

#include <string>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;

// Fills every calibration field except the measurement device, which keeps its default.
void FillCalibration(CDcmSR_CalibrationMc& calibration, double factor)
{
    calibration.m_calibrationDate = COleDateTime(2024, 3, 15, 0, 0, 0);
    calibration.m_calibrationFactor = factor;
    calibration.m_calibrationUncertainty = 5.5;
    calibration.m_calibrationResponsibleParty = "Physicist";
}

// The date is compared by status as well as by value, so a null date matches only another null
// date.
void ExpectSameCalibration(const CDcmSR_CalibrationMc& read, const CDcmSR_CalibrationMc& written)
{
    EXPECT_EQ(read.m_doseMeasurementDevice, written.m_doseMeasurementDevice);
    EXPECT_EQ(read.m_calibrationDate.GetStatus(), written.m_calibrationDate.GetStatus());
    EXPECT_TRUE(read.m_calibrationDate == written.m_calibrationDate);
    EXPECT_DOUBLE_EQ(read.m_calibrationFactor, written.m_calibrationFactor);
    EXPECT_DOUBLE_EQ(read.m_calibrationUncertainty, written.m_calibrationUncertainty);
    EXPECT_EQ(read.m_calibrationResponsibleParty, written.m_calibrationResponsibleParty);
}

// Defaults include acquisition plane 2, reference point 0 with text "Undefined", and device role
// 0.
void ExpectDefaults(const CDcmSR_tid10002& dose)
{
    EXPECT_EQ(dose.m_acquisitionPlane, 2);
    EXPECT_EQ(dose.m_calibrations.GetCount(), 0);
    EXPECT_EQ(dose.m_projectionDose.m_doseAreaProductTotal, 0.0);
    EXPECT_EQ(dose.m_projectionDose.m_doseRpTotal, 0.0);
    EXPECT_EQ(dose.m_projectionDose.m_referencePoint, 0);
    EXPECT_EQ(dose.m_projectionDose.m_referencePointText, "Undefined");
    EXPECT_EQ(dose.m_deviceParticipant.m_deviceRole, 0);
    EXPECT_TRUE(dose.m_deviceParticipant.m_deviceManufacturer.IsEmpty());
}

class AccumulatedDose : public testing::Test {
protected:
    // Plane 0 differs from the default 2. The second calibration is left at its defaults, so an
    // undated calibration also has to round-trip.
    void Fill()
    {
        dose.m_acquisitionPlane = 0;
        FillCalibration(*dose.AddCalibration(), 1.25);
        dose.AddCalibration();
        dose.m_projectionDose.m_doseAreaProductTotal = 0.004;
        dose.m_projectionDose.m_doseRpTotal = 0.01;
        dose.m_projectionDose.m_referencePoint = 2;
        dose.m_deviceParticipant.m_deviceName = "Tube";
        dose.m_deviceParticipant.m_deviceManufacturer = "Maker";
        dose.m_deviceParticipant.m_deviceModelName = "M";
        dose.m_deviceParticipant.m_deviceSerialNumber = "S";
        dose.m_deviceParticipant.m_deviceObserverUid = CString("1.2.3");
    }

    CDcmSR_tid10002 dose;
};

TEST_F(AccumulatedDose, ConstructionAndResetGiveDefaults)
{
    ExpectDefaults(dose);
    Fill();
    dose.Reset();
    ExpectDefaults(dose);
}

TEST_F(AccumulatedDose, AddAndRemoveCalibrations)
{
    // On an empty list even index 0 is rejected. With two calibrations, -1 and 2 are rejected, and
    // removing 0 leaves the second as head.
    EXPECT_EQ(dose.RemoveCalibration(0), E_INVALIDARG);
    CDcmSR_CalibrationMc* first = dose.AddCalibration();
    CDcmSR_CalibrationMc* second = dose.AddCalibration();
    EXPECT_EQ(&dose.GetCalibrationList(), &dose.m_calibrations);
    EXPECT_EQ(dose.RemoveCalibration(-1), E_INVALIDARG);
    EXPECT_EQ(dose.RemoveCalibration(2), E_INVALIDARG);
    EXPECT_EQ(dose.RemoveCalibration(0), S_OK);
    EXPECT_EQ(dose.m_calibrations.GetHead(), second);
    EXPECT_NE(dose.m_calibrations.GetHead(), first);
    EXPECT_EQ(dose.m_calibrations.GetCount(), 1);
}

TEST_F(AccumulatedDose, ReadBackKeepsEveryFieldInTreeAndDataset)
{
    Fill();
    auto root = MakeRoot();
    ASSERT_EQ(dose.WriteContent(*root), S_OK);
    // A sibling after the container lets the test check where ReadContent leaves the cursor.
    CDcmSR_modSRContentItem* next = AddTextChild(*root, "121013", "Next");
    EXPECT_EQ(root->GetChildCount(), 2);
    int continuity = -2, templateId = 0;
    EXPECT_EQ(root->GetChildAt(0)->GetContainerTemplate(continuity, templateId), S_OK);
    EXPECT_EQ(continuity, 0);
    EXPECT_EQ(templateId, 10002);
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    for (const CDcmSR_modSRContentItem* tree : {root.get(), stored.get()}) {
        CDcmSR_tid10002 read;
        POSITION cursor = tree->GetFirstChildPosition();
        EXPECT_EQ(read.ReadContent(*tree, cursor), S_OK);
        // ReadContent moves the cursor past the container. In the written tree the next child is
        // the sibling object itself. The data-set copy holds different objects, so the pointer
        // compare is false there.
        EXPECT_EQ(tree->GetNextChild(cursor) == next, tree == root.get());
        EXPECT_EQ(read.m_acquisitionPlane, 0);
        ASSERT_EQ(read.m_calibrations.GetCount(), 2);
        ExpectSameCalibration(*read.m_calibrations.GetHead(), *dose.m_calibrations.GetHead());
        ExpectSameCalibration(*read.m_calibrations.GetTail(), *dose.m_calibrations.GetTail());
        EXPECT_DOUBLE_EQ(read.m_projectionDose.m_doseAreaProductTotal, 0.004);
        EXPECT_DOUBLE_EQ(read.m_projectionDose.m_doseRpTotal, 0.01);
        EXPECT_EQ(read.m_projectionDose.m_referencePoint, 2);
        EXPECT_EQ(read.m_deviceParticipant.m_deviceRole, 0);
        EXPECT_EQ(read.m_deviceParticipant.m_deviceName, "Tube");
        EXPECT_EQ(read.m_deviceParticipant.m_deviceObserverUid, CString("1.2.3"));
    }
}

// A first child that is not the accumulated dose container gives E_FAIL and leaves every field at
// its default.
TEST_F(AccumulatedDose, OtherContainerFailsAndLeavesDefaults)
{
    auto root = MakeRoot();
    AddTextChild(*root, "121013", "Name");
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(dose.ReadContent(*root, cursor), E_FAIL);
    ExpectDefaults(dose);
}

// Reference point text 113780 is taken only after the dose area product total has been read, so
// "Before" is dropped and "After" is kept. The unknown 121013 item is passed over without failing.
TEST_F(AccumulatedDose, ReferencePointReadOnlyAfterDoseAreaProductTotal)
{
    auto root = MakeRoot();
    CDcmSR_modSRContentItem* container = root->AddChild();
    container->SetConceptName("113702", "Accumulated X-Ray Dose Data", "DCM", nullptr);
    container->SetContainerTemplate(0, 10002);
    AddTextChild(*container, "113780", "Before");
    AddTextChild(*container, "121013", "Ignored");
    CDcmSR_modSRContentItem* total = container->AddChild();
    total->SetConceptName("113722", "Dose Area Product Total", "DCM", nullptr);
    total->SetNumericValue(0.5, &DCMR_UNITS[2], nullptr);
    AddTextChild(*container, "113780", "After");
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(dose.ReadContent(*root, cursor), S_OK);
    EXPECT_DOUBLE_EQ(dose.m_projectionDose.m_doseAreaProductTotal, 0.5);
    EXPECT_EQ(dose.m_projectionDose.m_referencePointText, "After");
}

// A calibration with an unknown device code fails. That fails the whole container read, and the
// calibration is not added.
TEST_F(AccumulatedDose, FailingCalibrationFailsTheReadAndIsNotKept)
{
    auto root = MakeRoot();
    CDcmSR_modSRContentItem* container = root->AddChild();
    container->SetConceptName("113702", "Accumulated X-Ray Dose Data", "DCM", nullptr);
    container->SetContainerTemplate(0, 10002);
    CDcmSR_modSRContentItem* calibration = container->AddChild();
    calibration->SetConceptName("122505", "Calibration", "DCM", nullptr);
    calibration->SetContainerTemplate(0, -1);
    AddCodedChild(*calibration, "113794", "999");
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(dose.ReadContent(*root, cursor), E_FAIL);
    EXPECT_EQ(dose.m_calibrations.GetCount(), 0);
}

TEST(Calibration, ConstructionAndResetGiveDefaults)
{
    CDcmSR_CalibrationMc calibration;
    FillCalibration(calibration, 2.0);
    // After Reset the calibration must equal a fresh one, whose date is null with an OLE value of
    // 0.
    calibration.Reset();
    CDcmSR_CalibrationMc fresh;
    ExpectSameCalibration(calibration, fresh);
    EXPECT_EQ(fresh.m_calibrationDate.GetStatus(), COleDateTime::null);
    EXPECT_EQ(fresh.m_calibrationDate.GetOleDate(), 0.0);
}

// A dated calibration writes five children and an undated one writes four. Child 1 is the DATE
// item, which encodes tag (0040,A121) as "20240315" with no time part.
TEST(Calibration, WritesContainerAndItemsWithDateOnlyWhenPresent)
{
    CDcmSR_CalibrationMc withDate;
    FillCalibration(withDate, 1.0);
    CDcmSR_CalibrationMc withoutDate;
    auto root = MakeRoot();
    withDate.WriteContent(*root);
    withoutDate.WriteContent(*root);
    const CDcmSR_modSRContentItem* dated = root->GetChildAt(0);
    int continuity = -2, templateId = 0;
    EXPECT_EQ(dated->GetContainerTemplate(continuity, templateId), S_OK);
    EXPECT_EQ(continuity, 0);
    EXPECT_EQ(templateId, CDcmSR_ContainerMc::kNoTemplate);
    EXPECT_EQ(dated->GetChildCount(), 5);
    EXPECT_EQ(dated->GetChildAt(1)->m_content.m_valueType, DCMSR_VALUETYPE_DATE);
    EXPECT_EQ(root->GetChildAt(1)->GetChildCount(), 4);
    Dicom::DicomObjects::CDcmObj_ItemList dataset;
    ASSERT_EQ(dated->GetChildAt(1)->WriteDataset(&dataset, FALSE), S_OK);
    EXPECT_EQ(TextOf(dataset, 0x0040, 0xA121), "20240315");
}

struct CalibrationItemCase {
    const char* name;
    DCMSR_VALUETYPE dateType;
    const char* factorUnitCode;
    double factor;
};

class CalibrationItems : public testing::TestWithParam<CalibrationItemCase> {};

// Both DATE and DATETIME items are read, and the date read back equals the set value including its
// time. The factor depends on its unit: "%" divides by 100 (1.5 gives 0.015), "1" keeps 1.5, and
// "cGy" is skipped, leaving the default 0.0.
TEST_P(CalibrationItems, DateKindsAndUnitsOfTheTableRead)
{
    auto root = MakeRoot();
    CDcmSR_modSRContentItem* container = root->AddChild();
    container->SetConceptName("122505", "Calibration", "DCM", nullptr);
    container->SetContainerTemplate(0, -1);
    CDcmSR_modSRContentItem* date = container->AddChild();
    date->SetConceptName("113723", "Calibration Date", "DCM", nullptr);
    date->SetDateTimeValue(GetParam().dateType, COleDateTime(2023, 1, 2, 3, 4, 5));
    CDcmSR_modSRContentItem* factor = container->AddChild();
    factor->SetConceptName("122322", "Calibration Factor", "DCM", nullptr);
    factor->m_content.m_numeric.SetNumeric(1.5, GetParam().factorUnitCode, "unit", "UCUM", nullptr);
    factor->m_content.m_valueType = DCMSR_VALUETYPE_NUM;
    factor->m_content.m_hasValue = true;
    CDcmSR_CalibrationMc read;
    POSITION cursor = root->GetFirstChildPosition();
    EXPECT_EQ(read.ReadContent(*root, cursor), S_OK);
    EXPECT_TRUE(read.m_calibrationDate == COleDateTime(2023, 1, 2, 3, 4, 5));
    EXPECT_DOUBLE_EQ(read.m_calibrationFactor, GetParam().factor);
}

INSTANTIATE_TEST_SUITE_P(Items, CalibrationItems,
                         testing::Values(CalibrationItemCase{"DateTimeWithPercent", DCMSR_VALUETYPE_DATETIME, "%",
                                                             0.015},
                                         CalibrationItemCase{"DateWithNoUnits", DCMSR_VALUETYPE_DATE, "1", 1.5},
                                         // A unit of another quantity passes the item over.
                                         CalibrationItemCase{"UnitOfADose", DCMSR_VALUETYPE_DATE, "cGy", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Dicom::DicomSR
