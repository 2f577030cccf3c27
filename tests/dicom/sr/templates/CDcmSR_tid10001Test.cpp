// Tests of the root template of the dose report: its own items, its lists and whole reports.
#include "dicom/sr/templates/CDcmSR_tid10001.h"

#include "TemplateTestTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Dicom::DicomSR {
namespace {

using namespace TestData;

// Collects the code value of the first concept name of each direct child, in child order. Every
// child must have a concept name, because the list head is taken without a check.
std::vector<std::string> ConceptsOf(const CDcmSR_modSRContentItem& item)
{
    std::vector<std::string> concepts;
    for (POSITION position = item.GetFirstChildPosition(); position;)
        concepts.push_back(item.GetNextChild(position)->m_content.m_conceptName.GetHead()->codeValue.GetString());
    return concepts;
}

// A bare root of the kind ReadContent accepts: marked as root, given the first entry of
// DCMR_CONCEPT_NAMES, and a container with continuity 0 and template 10001.
std::unique_ptr<CDcmSR_modSRContentItem> EmptyReportRoot()
{
    auto root = std::make_unique<CDcmSR_modSRContentItem>();
    root->m_isRoot = true;
    root->SetConceptName(&DCMR_CONCEPT_NAMES[0]);
    root->SetContainerTemplate(0, 10001);
    return root;
}

class ProjectionDose : public testing::Test {
protected:
    // Sets each field to a value other than its default (procedure 12 rather than 11, intent 2,
    // scope 1), so a read-back can only match if the value was written.
    void Fill()
    {
        report.m_procedureReported = 12;
        report.m_hasIntent = 2;
        report.m_scope = 1;
        report.m_scopeUid = "1.2.3.4";
        report.AddObserver()->m_deviceObserver.m_deviceObserverName = "Unit";
        // The second observer gets type 0 by hand. The first keeps the type AddObserver gives,
        // which is 1 as ListOperations shows, so the order of the two can be checked.
        report.AddObserver()->m_observerType = 0;
        report.m_accumulatedDose.m_acquisitionPlane = 3;
        report.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal = 0.01;
        CDcmSR_tid10003* event = report.AddEvent();
        event->m_irradiationEventUid = CString("1.2.3.5");
        // The exposure index is detector data and the kVp is source data. Writing this event
        // therefore sets both of those flags, as ReadBackKeepsEveryFieldInTreeAndDataset checks.
        event->m_detectorData.m_exposureIndex = 50;
        event->m_sourceData.m_kvp = 28;
        report.AddEvent()->m_irradiationEventUid = CString("1.2.3.6");
        report.AddSourceOfDose(DCMR_CID10020_MANUAL_ENTRY);
        report.AddSourceOfDose(DCMR_CID10020_DOSIMETER);
    }

    // Writes the report under a new root. EXPECT_EQ records a failure without stopping, so the
    // caller still gets the root.
    std::unique_ptr<CDcmSR_modSRContentItem> Written()
    {
        auto root = std::make_unique<CDcmSR_modSRContentItem>();
        root->m_isRoot = true;
        EXPECT_EQ(report.WriteContent(*root), S_OK);
        return root;
    }

    CDcmSR_tid10001 report;
};

void ExpectDefaults(CDcmSR_tid10001& report)
{
    EXPECT_EQ(report.m_procedureReported, 11);
    EXPECT_EQ(report.m_hasIntent, 0);
    EXPECT_EQ(report.m_scope, 0);
    EXPECT_TRUE(report.m_scopeUid.IsEmpty());
    EXPECT_FALSE(report.m_detectorDataAvailable);
    EXPECT_FALSE(report.m_sourceDataAvailable);
    EXPECT_FALSE(report.m_mechanicalDataAvailable);
    EXPECT_TRUE(report.GetObserverList().IsEmpty());
    EXPECT_TRUE(report.GetEventList().IsEmpty());
    EXPECT_TRUE(report.GetSourceOfDoseList().IsEmpty());
    EXPECT_EQ(report.m_accumulatedDose.m_acquisitionPlane, 2);
}

TEST_F(ProjectionDose, ConstructionAndResetGiveDefaults)
{
    ExpectDefaults(report);
    Fill();
    report.m_detectorDataAvailable = true;
    // Reset must clear the lists and the hand-set flag as well as the plain values.
    report.Reset();
    ExpectDefaults(report);
}

TEST_F(ProjectionDose, ListOperations)
{
    Fill();
    CDcmSR_tid10003* second = report.m_events.GetTail();
    // Index -1 and index 2, which equals the count of two events, are both rejected. Removing
    // index 0 makes the former second event the head.
    EXPECT_EQ(report.RemoveEvent(-1), E_INVALIDARG);
    EXPECT_EQ(report.RemoveEvent(2), E_INVALIDARG);
    EXPECT_EQ(report.RemoveEvent(0), S_OK);
    EXPECT_EQ(report.m_events.GetHead(), second);
    EXPECT_EQ(report.RemoveObserver(2), E_INVALIDARG);
    EXPECT_EQ(report.RemoveObserver(1), S_OK);
    EXPECT_EQ(report.m_observers.GetCount(), 1);
    EXPECT_EQ(report.RemoveSourceOfDose(-1), E_INVALIDARG);
    EXPECT_EQ(report.RemoveSourceOfDose(2), E_INVALIDARG);
    EXPECT_EQ(report.RemoveSourceOfDose(0), S_OK);
    ASSERT_EQ(report.m_sourcesOfDose.GetCount(), 1);
    EXPECT_EQ(report.m_sourcesOfDose.GetHead(), DCMR_CID10020_DOSIMETER);
    // A code already in the list is added again without complaint, so sources of dose may repeat
    // and the count goes back to 2.
    EXPECT_EQ(report.AddSourceOfDose(DCMR_CID10020_DOSIMETER), S_OK);
    EXPECT_EQ(report.m_sourcesOfDose.GetCount(), 2);
    EXPECT_EQ(report.AddObserver()->m_observerType, 1);
    EXPECT_EQ(report.AddEvent()->m_targetRegion, 21);
}

// UpdateDataAvailableFlags derives each flag from the events alone. With no events, a flag set by
// hand is cleared. With one event carrying a dose at the reference point, only the source flag
// becomes true.
TEST_F(ProjectionDose, DataAvailableFlagsFollowTheEvents)
{
    report.m_detectorDataAvailable = true;
    report.UpdateDataAvailableFlags();
    EXPECT_FALSE(report.m_detectorDataAvailable);
    report.AddEvent();
    report.AddEvent()->m_sourceData.m_doseRp = 1;
    report.UpdateDataAvailableFlags();
    EXPECT_FALSE(report.m_detectorDataAvailable);
    EXPECT_TRUE(report.m_sourceDataAvailable);
    EXPECT_FALSE(report.m_mechanicalDataAvailable);
}

// A default report writes six root children in a fixed order: procedure reported, scope, the three
// data-available items, then the accumulated dose container.
TEST_F(ProjectionDose, DefaultReportWritesItsItemsInOrder)
{
    auto root = Written();
    int conceptIndex = -1;
    EXPECT_EQ(root->GetConceptIndex(conceptIndex), S_OK);
    EXPECT_EQ(conceptIndex, 0);
    int continuity = -2, templateId = 0;
    EXPECT_EQ(root->GetContainerTemplate(continuity, templateId), S_OK);
    EXPECT_EQ(templateId, 10001);
    EXPECT_EQ(ConceptsOf(*root),
              (std::vector<std::string>{"121058", "113705", "113945", "113943", "113944", "113702"}));
    EXPECT_EQ(ConceptsOf(*root->GetChildAt(0)), (std::vector<std::string>{"G-C0E8"}));
    EXPECT_EQ(ConceptsOf(*root->GetChildAt(1)), (std::vector<std::string>{"110180"}));
    CDcmSR_modSRContentItem::CodeList codes;
    // With default data, the first data-available item is written with code R-00339.
    root->GetChildAt(2)->GetCodeValue(codes);
    EXPECT_EQ(codes.GetHead()->codeValue, "R-00339");
}

TEST_F(ProjectionDose, ReadBackKeepsEveryFieldInTreeAndDataset)
{
    Fill();
    auto root = Written();
    EXPECT_TRUE(report.m_detectorDataAvailable);
    EXPECT_TRUE(report.m_sourceDataAvailable);
    // Each check runs twice: once on the tree as written, and once on its copy through a data set,
    // so field values must survive encoding.
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    for (const CDcmSR_modSRContentItem* tree : {root.get(), stored.get()}) {
        CDcmSR_tid10001 read;
        EXPECT_EQ(read.ReadContent(*tree), S_OK);
        EXPECT_EQ(read.m_procedureReported, 12);
        EXPECT_EQ(read.m_hasIntent, 2);
        EXPECT_EQ(read.m_scope, 1);
        EXPECT_EQ(read.m_scopeUid, "1.2.3.4");
        EXPECT_TRUE(read.m_detectorDataAvailable) << "written as Yes";
        EXPECT_TRUE(read.m_sourceDataAvailable) << "written as Yes";
        EXPECT_FALSE(read.m_mechanicalDataAvailable);
        ASSERT_EQ(read.m_observers.GetCount(), 2);
        // Observers come back in written order. The first has type 1 from AddObserver, and the
        // second has the type 0 set in Fill.
        EXPECT_EQ(read.m_observers.GetHead()->m_observerType, 1);
        EXPECT_EQ(read.m_observers.GetHead()->m_deviceObserver.m_deviceObserverName, "Unit");
        EXPECT_EQ(read.m_observers.GetTail()->m_observerType, 0);
        EXPECT_EQ(read.m_accumulatedDose.m_acquisitionPlane, 3);
        EXPECT_DOUBLE_EQ(read.m_accumulatedDose.m_projectionDose.m_doseAreaProductTotal, 0.01);
        ASSERT_EQ(read.m_events.GetCount(), 2);
        EXPECT_EQ(read.m_events.GetHead()->m_irradiationEventUid, CString("1.2.3.5"));
        EXPECT_DOUBLE_EQ(read.m_events.GetHead()->m_detectorData.m_exposureIndex, 50);
        EXPECT_DOUBLE_EQ(read.m_events.GetHead()->m_sourceData.m_kvp, 28);
        EXPECT_EQ(read.m_events.GetTail()->m_irradiationEventUid, CString("1.2.3.6"));
        ASSERT_EQ(read.m_sourcesOfDose.GetCount(), 2);
        EXPECT_EQ(read.m_sourcesOfDose.GetHead(), DCMR_CID10020_MANUAL_ENTRY);
        EXPECT_EQ(read.m_sourcesOfDose.GetTail(), DCMR_CID10020_DOSIMETER);
    }
}

struct ScopeCase {
    const char* name;
    int scope;
};

class ProjectionDoseScope : public ProjectionDose, public testing::WithParamInterface<ScopeCase> {};

// Each of the four scope values, 0 to 3, is written with its UID, read back from the data set, and
// gives the same scope and UID.
TEST_P(ProjectionDoseScope, EveryScopeReadsBackWithItsUid)
{
    report.m_scope = GetParam().scope;
    report.m_scopeUid = "1.2.840.99";
    auto stored = ThroughDataset(*Written());
    ASSERT_NE(stored, nullptr);
    CDcmSR_tid10001 read;
    EXPECT_EQ(read.ReadContent(*stored), S_OK);
    EXPECT_EQ(read.m_scope, GetParam().scope);
    EXPECT_EQ(read.m_scopeUid, "1.2.840.99");
}

INSTANTIATE_TEST_SUITE_P(Scopes, ProjectionDoseScope,
                         testing::Values(ScopeCase{"Study", 0}, ScopeCase{"Series", 1},
                                         ScopeCase{"PerformedProcedureStep", 2}, ScopeCase{"IrradiationEvent", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A hand-built root shows what reading accepts. Scope code 113015 reads as scope 1. Spaces around
// the UID are trimmed. Code R-0038D on 113945 sets the detector flag, and R-0038A on 113943 leaves
// the source flag clear. The two identical source items are both kept, so head and tail are equal.
// The two text items are passed over without failing.
TEST_F(ProjectionDose, ScopeUidTrimmedAndFlagsAndSourcesRead)
{
    auto root = EmptyReportRoot();
    CDcmSR_modSRContentItem* scope = AddCodedChild(*root, "113705", "113015");
    CDcmSR_modSRContentItem* uid = scope->AddChild();
    uid->SetConceptName("110180", "Study Instance UID", "DCM", nullptr);
    uid->SetTextValue(DCMSR_VALUETYPE_UIDREF, "  1.2.3  ");
    AddCodedChild(*root, "113945", "R-0038D");
    AddCodedChild(*root, "113943", "R-0038A");
    AddCodedChild(*root, "113854", "113856");
    AddCodedChild(*root, "113854", "113856");
    AddTextChild(*root, "122142", "Passed over");
    AddTextChild(*root, "121106", "Comment passed over");
    EXPECT_EQ(report.ReadContent(*root), S_OK);
    EXPECT_EQ(report.m_scope, 1);
    EXPECT_EQ(report.m_scopeUid, "1.2.3");
    EXPECT_TRUE(report.m_detectorDataAvailable);
    EXPECT_FALSE(report.m_sourceDataAvailable);
    ASSERT_EQ(report.m_sourcesOfDose.GetCount(), 2);
    EXPECT_EQ(report.m_sourcesOfDose.GetHead(), report.m_sourcesOfDose.GetTail());
}

// Reading takes the flags only from flag items. The root has none, so the source flag stays false
// even though the event has a kVp. Writing recomputes the flags from the events and writes each
// flag item once. Reading that output back then gives a true source flag.
TEST_F(ProjectionDose, EachDataKindIsWrittenAsYesOrNo)
{
    auto root = EmptyReportRoot();
    CDcmSR_modSRContentItem* event = root->AddChild();
    event->SetConceptName("113706", "Irradiation Event X-Ray Data", "DCM", nullptr);
    CDcmSR_modSRContentItem* kvp = event->AddChild();
    kvp->SetConceptName("113733", "KVP", "DCM", nullptr);
    kvp->SetNumericValue(70, &DCMR_UNITS[10], nullptr);
    ASSERT_EQ(report.ReadContent(*root), S_OK);
    EXPECT_FALSE(report.m_sourceDataAvailable);
    auto written = Written();
    const std::vector<std::string> concepts = ConceptsOf(*written);
    EXPECT_EQ(std::count(concepts.begin(), concepts.end(), "113945"), 1);
    EXPECT_EQ(std::count(concepts.begin(), concepts.end(), "113943"), 1);
    EXPECT_EQ(std::count(concepts.begin(), concepts.end(), "113944"), 1);
    CDcmSR_tid10001 read;
    ASSERT_EQ(read.ReadContent(*written), S_OK);
    EXPECT_FALSE(read.m_detectorDataAvailable);
    EXPECT_TRUE(read.m_sourceDataAvailable) << "the event's kVp is source data";
    EXPECT_FALSE(read.m_mechanicalDataAvailable);
}

struct ReportFailureCase {
    const char* name;
    const char* conceptCode;
    const char* code;
    // Number of events still in the report after the failed read.
    int eventsKept;
};

class ProjectionDoseFailure : public ProjectionDose, public testing::WithParamInterface<ReportFailureCase> {};

// The event is the first child and is read first. The bad code in the following item then makes
// the read return E_FAIL, but the event already read stays in the list, so the count is 1.
TEST_P(ProjectionDoseFailure, ReadFailsKeepingWhatWasRead)
{
    auto root = EmptyReportRoot();
    CDcmSR_modSRContentItem* event = root->AddChild();
    event->SetConceptName("113706", "Irradiation Event X-Ray Data", "DCM", nullptr);
    AddCodedChild(*root, GetParam().conceptCode, GetParam().code);
    EXPECT_EQ(report.ReadContent(*root), E_FAIL);
    EXPECT_EQ(report.m_events.GetCount(), GetParam().eventsKept);
}

INSTANTIATE_TEST_SUITE_P(Items, ProjectionDoseFailure,
                         testing::Values(ReportFailureCase{"UnknownProcedure", "121058", "999", 1},
                                         ReportFailureCase{"UnknownScope", "113705", "999", 1},
                                         ReportFailureCase{"UnknownYesNo", "113945", "999", 1},
                                         ReportFailureCase{"UnknownSource", "113854", "999", 1},
                                         ReportFailureCase{"UnknownObserverType", "121005", "999", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// When an event fails inside its own items, the read fails and that event is not added, leaving
// the list empty.
TEST_F(ProjectionDose, FailingEventIsNotKept)
{
    auto root = EmptyReportRoot();
    CDcmSR_modSRContentItem* event = root->AddChild();
    event->SetConceptName("113706", "Irradiation Event X-Ray Data", "DCM", nullptr);
    AddCodedChild(*event, "113721", "999");
    EXPECT_EQ(report.ReadContent(*root), E_FAIL);
    EXPECT_TRUE(report.m_events.IsEmpty());
}

struct OutOfTableCase {
    const char* name;
    void (*change)(CDcmSR_tid10001&);
};

class ProjectionDoseOutOfTable : public ProjectionDose, public testing::WithParamInterface<OutOfTableCase> {};

// Each case puts a field outside its code table. Written still expects S_OK, so writing goes on,
// but no code is written for that field and reading the result back fails.
TEST_P(ProjectionDoseOutOfTable, RowOutsideItsTableWritesNoCodeAndDoesNotReadBack)
{
    GetParam().change(report);
    auto root = Written();
    auto stored = ThroughDataset(*root);
    ASSERT_NE(stored, nullptr);
    CDcmSR_tid10001 read;
    EXPECT_EQ(read.ReadContent(*stored), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ProjectionDoseOutOfTable,
    testing::Values(
        OutOfTableCase{"Procedure", [](CDcmSR_tid10001& r) { r.m_procedureReported = 500; }},
        OutOfTableCase{"Intent", [](CDcmSR_tid10001& r) { r.m_hasIntent = 3; }},
        OutOfTableCase{"Scope", [](CDcmSR_tid10001& r) { r.m_scope = -1; }},
        OutOfTableCase{"SourceOfDose",
                       [](CDcmSR_tid10001& r) { r.AddSourceOfDose(static_cast<DCMR_CID10020_DEFCODE>(8)); }},
        OutOfTableCase{"AccumulatedPlane", [](CDcmSR_tid10001& r) { r.m_accumulatedDose.m_acquisitionPlane = 4; }},
        OutOfTableCase{"EventTargetRegion", [](CDcmSR_tid10001& r) { r.AddEvent()->m_targetRegion = 98; }},
        OutOfTableCase{"EventGrid",
                       [](CDcmSR_tid10001& r) {
                           // Grid value 6 cast into the grid code type, which this test uses as a
                           // value outside the table.
                           r.AddEvent()->m_sourceData.m_grids.AddTail(static_cast<DCMR_CID10017_DEFCODE>(6));
                       }},
        OutOfTableCase{"FilterMaterial", [](CDcmSR_tid10001& r) { r.AddEvent()->m_sourceData.AddFilter(0, 10, 0, 0); }},
        OutOfTableCase{"CalibrationDevice",
                       [](CDcmSR_tid10001& r) { r.m_accumulatedDose.AddCalibration()->m_doseMeasurementDevice = 1; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A root with another concept name fails, and so does a root with no concept name at all.
TEST_F(ProjectionDose, OtherRootConceptFails)
{
    auto root = std::make_unique<CDcmSR_modSRContentItem>();
    root->SetConceptName("113702", "Accumulated X-Ray Dose Data", "DCM", nullptr);
    EXPECT_EQ(report.ReadContent(*root), E_FAIL);
    CDcmSR_modSRContentItem nameless;
    EXPECT_EQ(report.ReadContent(nameless), E_FAIL);
}

}  // namespace
}  // namespace Dicom::DicomSR
