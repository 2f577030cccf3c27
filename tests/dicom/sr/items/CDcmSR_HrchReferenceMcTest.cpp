// The hierarchical study and series reference macros: nested writing, presence rules, depth-first reading, round trips and texts.
#include "dicom/sr/items/CDcmSR_HrchSOPInstanceRefMc.h"
#include "dicom/sr/items/CDcmSR_HrchSeriesRefMc.h"

#include "SrItemsTestData.h"

#include <gtest/gtest.h>

#include <functional>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;

// Tag pairs as (group, element), matched against the lists that Tags and EmptyTags build from a
// written list.
constexpr Tag kRetrieveAE{0x0008, 0x0054};
constexpr Tag kReferencedSOP{0x0008, 0x1199};
constexpr Tag kSeriesUID{0x0020, 0x000E};
constexpr Tag kRetrieveLocation{0x0040, 0xE011};
constexpr Tag kFileSetID{0x0088, 0x0130};
constexpr Tag kFileSetUID{0x0088, 0x0140};
constexpr Tag kReferencedSeries{0x0008, 0x1115};
constexpr Tag kStudyUID{0x0020, 0x000D};

// Appends one SOP instance reference through AddNew, which hands back the new entry, and fills in
// its class and instance UIDs.
void AddInstance(CDcmSR_HrchSeriesRefMc& series, const char* classUID, const char* instanceUID)
{
    CDcmObj_SOPInstanceRefMc* instance = series.referencedSOPInstances.AddNew();
    instance->referencedSOPClassUID = classUID;
    instance->referencedSOPInstanceUID = instanceUID;
}

// ---- Hierarchical series reference

TEST(HrchSeriesRefWrite, NewSeriesWritesTheSOPSequenceAndTheSeriesUID)
{
    CDcmSR_HrchSeriesRefMc series;
    CDcmObj_ItemList list;
    // A new series writes only the SOP sequence and the series UID, both empty; the four optional
    // strings are left out.
    EXPECT_EQ(series.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kReferencedSOP, kSeriesUID}));
    EXPECT_EQ(EmptyTags(list), (std::vector<Tag>{kReferencedSOP, kSeriesUID}));
    // The SOP sequence is written with VR SQ even when it has no items.
    EXPECT_EQ(FindElement(list, 0x0008, 0x1199)->GetVR(), DCMOBJ_VR_SQ);
}

// set fills exactly one optional string with "X1"; tag and vr are where and how that string must
// then appear.
struct SeriesOptionalCase {
    const char* name;
    std::function<void(CDcmSR_HrchSeriesRefMc&)> set;
    Tag tag;
    DCMOBJ_VR vr;
};

class HrchSeriesOptionalTable : public testing::TestWithParam<SeriesOptionalCase> {};

TEST_P(HrchSeriesOptionalTable, OptionalStringIsWrittenOnlyWhenSet)
{
    const SeriesOptionalCase& c = GetParam();
    CDcmSR_HrchSeriesRefMc series;
    c.set(series);
    CDcmObj_ItemList list;
    series.WriteDataset(&list, FALSE);
    // Three elements: the two that are always written plus the one optional string that was set.
    ASSERT_EQ(list.GetCount(), 3);
    const CDcmObj_Item* element = FindElement(list, c.tag.first, c.tag.second);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetVR(), c.vr);
    EXPECT_EQ(ValueOf(list, c.tag.first, c.tag.second), "X1");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HrchSeriesOptionalTable,
    testing::Values(
        SeriesOptionalCase{"RetrieveAETitle", [](CDcmSR_HrchSeriesRefMc& s) { s.retrieveAETitle = "X1"; },
                           kRetrieveAE, DCMOBJ_VR_AE},
        SeriesOptionalCase{"RetrieveLocationUID", [](CDcmSR_HrchSeriesRefMc& s) { s.retrieveLocationUID = "X1"; },
                           kRetrieveLocation, DCMOBJ_VR_UI},
        SeriesOptionalCase{"FileSetID", [](CDcmSR_HrchSeriesRefMc& s) { s.storageMediaFileSetID = "X1"; },
                           kFileSetID, DCMOBJ_VR_SH},
        SeriesOptionalCase{"FileSetUID", [](CDcmSR_HrchSeriesRefMc& s) { s.storageMediaFileSetUID = "X1"; },
                           kFileSetUID, DCMOBJ_VR_UI}),
    [](const testing::TestParamInfo<SeriesOptionalCase>& info) { return std::string(info.param.name); });

// Sets all six series values, with two instances of the same class.
void FillSeries(CDcmSR_HrchSeriesRefMc& series)
{
    series.retrieveAETitle = "PACS";
    AddInstance(series, "1.2.840.10008.5.1.4.1.1.12.1", "1.2.3.4.1");
    AddInstance(series, "1.2.840.10008.5.1.4.1.1.12.1", "1.2.3.4.2");
    series.seriesInstanceUID = "1.2.3.4";
    series.retrieveLocationUID = "1.2.9";
    series.storageMediaFileSetID = "DISC1";
    series.storageMediaFileSetUID = "1.2.8";
}

TEST(HrchSeriesRefWrite, FullSeriesWritesSixAttributesInTagOrder)
{
    CDcmSR_HrchSeriesRefMc series;
    FillSeries(series);
    CDcmObj_ItemList list;
    series.WriteDataset(&list, FALSE);
    // All six attributes appear in ascending tag order, so the retrieve AE title (0008,0054) comes
    // before the SOP sequence (0008,1199).
    EXPECT_EQ(Tags(list),
              (std::vector<Tag>{kRetrieveAE, kReferencedSOP, kSeriesUID, kRetrieveLocation, kFileSetID, kFileSetUID}));
    // One sequence item for each AddInstance call.
    EXPECT_EQ(FindElement(list, 0x0008, 0x1199)->GetSqItemCount(), 2);
}

TEST(HrchSeriesRefRoundTrip, EveryFieldSurvivesTheStream)
{
    CDcmSR_HrchSeriesRefMc written;
    FillSeries(written);
    CDcmSR_HrchSeriesRefMc read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(read.retrieveAETitle, "PACS");
    EXPECT_EQ(read.seriesInstanceUID, "1.2.3.4");
    EXPECT_EQ(read.retrieveLocationUID, "1.2.9");
    EXPECT_EQ(read.storageMediaFileSetID, "DISC1");
    EXPECT_EQ(read.storageMediaFileSetUID, "1.2.8");
    ASSERT_EQ(read.referencedSOPInstances.GetItemCount(), 2);
    // Instances keep their order, so the second one added is at index 1.
    EXPECT_EQ(read.referencedSOPInstances.GetAt(1)->referencedSOPInstanceUID, "1.2.3.4.2");
    EXPECT_EQ(TextOf(read), TextOf(written));
}

TEST(HrchSeriesRefRead, TrimsTheStringsAndResetRestoresTheTag)
{
    CDcmObj_ItemList list;
    // A leading space, a trailing space and a leading tab must all be trimmed when read.
    AddText(list, 0x0008, 0x0054, DCMOBJ_VR_AE, " PACS ");
    AddText(list, 0x0020, 0x000E, DCMOBJ_VR_UI, "1.2.3.4 ");
    AddText(list, 0x0088, 0x0130, DCMOBJ_VR_SH, "\tDISC1");
    CDcmSR_HrchSeriesRefMc series;
    series.ReadDataset(&list);
    EXPECT_EQ(series.retrieveAETitle, "PACS");
    EXPECT_EQ(series.seriesInstanceUID, "1.2.3.4");
    EXPECT_EQ(series.storageMediaFileSetID, "DISC1");
    // Setting the tag to (0,0) makes it visible whether Reset puts back element 0x1199.
    series.referencedSOPInstances.SetTag(0, 0);
    series.Reset();
    EXPECT_TRUE(series.retrieveAETitle.IsEmpty());
    EXPECT_EQ(series.referencedSOPInstances.GetElement(), 0x1199);
    EXPECT_EQ(series.ReadDataset(nullptr), E_INVALIDARG);
    EXPECT_EQ(series.WriteDataset(nullptr, FALSE), E_INVALIDARG);
}

TEST(HrchSeriesRefText, ShowsTheInstancesAndTheFiveStrings)
{
    CDcmSR_HrchSeriesRefMc series;
    FillSeries(series);
    // The "Ref SOP Inst. " label is followed by one line per instance, then each of the five
    // strings on its own labeled line.
    EXPECT_EQ(TextOf(series), "Ref SOP Inst. SOP.Cl.UID: 1.2.840.10008.5.1.4.1.1.12.1 SOP.In.UID: 1.2.3.4.1\n"
                              "SOP.Cl.UID: 1.2.840.10008.5.1.4.1.1.12.1 SOP.In.UID: 1.2.3.4.2\n"
                              "Series Inst. UID: 1.2.3.4\nRetrieve AE Title: PACS\nRetrieve Loc. UID: 1.2.9\n"
                              "Stg Media File Set ID: DISC1\nStg Media File Set UID: 1.2.8\n");
}

// ---- Hierarchical SOP instance reference

TEST(HrchSOPInstanceRefWrite, NewStudyWritesAnEmptySeriesSequenceAndAnEmptyStudyUID)
{
    CDcmSR_HrchSOPInstanceRefMc study;
    CDcmObj_ItemList list;
    // The character set element is added before writing.
    AddText(list, 0x0008, 0x0005, DCMOBJ_VR_CS, "ISO_IR 100");
    EXPECT_EQ(study.WriteDataset(&list, FALSE), S_OK);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kReferencedSeries, kStudyUID}));
    EXPECT_EQ(EmptyTags(list), (std::vector<Tag>{kReferencedSeries, kStudyUID}));
    // The series sequence is written with VR SQ even when it has no items.
    EXPECT_EQ(FindElement(list, 0x0008, 0x1115)->GetVR(), DCMOBJ_VR_SQ);
}

TEST(HrchSOPInstanceRefWrite, OneSeriesWithOneInstanceIsNestedTwoLevelsDeep)
{
    CDcmSR_HrchSOPInstanceRefMc study;
    // AddNew gives a pointer to an entry held in the study's series list, so filling it in fills
    // the study.
    CDcmSR_HrchSeriesRefMc* series = study.referencedSeries.AddNew();
    AddInstance(*series, "1.2.840.10008.5.1.4.1.1.12.1", "1.2.3.4.1");
    series->seriesInstanceUID = "1.2.3.4";
    study.studyInstanceUID = "1.2.3";
    CDcmObj_ItemList list;
    study.WriteDataset(&list, FALSE);
    EXPECT_EQ(Tags(list), (std::vector<Tag>{kReferencedSeries, kStudyUID}));
    EXPECT_EQ(ValueOf(list, 0x0020, 0x000D), "1.2.3");
    // Study item, then series sequence item, then instance sequence item: the nesting is checked
    // one level at a time from the first item of each.
    const CDcmObj_SqItem* seriesItem = FirstSqItem(list, 0x0008, 0x1115);
    ASSERT_NE(seriesItem, nullptr);
    EXPECT_EQ(Tags(*seriesItem), (std::vector<Tag>{kReferencedSOP, kSeriesUID}));
    const CDcmObj_SqItem* instanceItem = FirstSqItem(*seriesItem, 0x0008, 0x1199);
    ASSERT_NE(instanceItem, nullptr);
    // Each instance item holds exactly the class UID followed by the instance UID.
    EXPECT_EQ(Tags(*instanceItem), (std::vector<Tag>{{0x0008, 0x1150}, {0x0008, 0x1155}}));
    EXPECT_EQ(ValueOf(*instanceItem, 0x0008, 0x1155), "1.2.3.4.1");
}

TEST(HrchSOPInstanceRefRead, TwoSeriesAreReadInOrderEachWithItsOwnInstances)
{
    CDcmObj_ItemList list;
    CDcmObj_Item* seriesSequence = AddSequence(list, 0x0008, 0x1115);
    // In each series item the instance sequence comes before the series UID, and each instance UID
    // is its series UID plus ".1", for example 1.2.3.5.1.
    for (const char* uid : {"1.2.3.4", "1.2.3.5"}) {
        CDcmObj_SqItem* seriesItem = seriesSequence->AddSqItem();
        CDcmObj_Item* instances = AddSequence(*seriesItem, 0x0008, 0x1199);
        CDcmObj_SqItem* instance = instances->AddSqItem();
        AddText(*instance, 0x0008, 0x1150, DCMOBJ_VR_UI, "1.2.840.10008.5.1.4.1.1.12.1");
        AddText(*instance, 0x0008, 0x1155, DCMOBJ_VR_UI, std::string(uid) + ".1");
        AddText(*seriesItem, 0x0020, 0x000E, DCMOBJ_VR_UI, uid);
    }
    // The surrounding spaces must be trimmed from the study UID.
    AddText(list, 0x0020, 0x000D, DCMOBJ_VR_UI, " 1.2.3 ");
    CDcmSR_HrchSOPInstanceRefMc study;
    study.ReadDataset(&list);
    EXPECT_EQ(study.studyInstanceUID, "1.2.3");
    ASSERT_EQ(study.referencedSeries.GetItemCount(), 2);
    // Series keep the order of their sequence items, and each series keeps only its own instances.
    EXPECT_EQ(study.referencedSeries.GetAt(0)->seriesInstanceUID, "1.2.3.4");
    EXPECT_EQ(study.referencedSeries.GetAt(1)->seriesInstanceUID, "1.2.3.5");
    ASSERT_EQ(study.referencedSeries.GetAt(1)->referencedSOPInstances.GetItemCount(), 1);
    EXPECT_EQ(study.referencedSeries.GetAt(1)->referencedSOPInstances.GetAt(0)->referencedSOPInstanceUID,
              "1.2.3.5.1");
}

TEST(HrchSOPInstanceRefRoundTrip, TheWholeTreeSurvivesTheStream)
{
    CDcmSR_HrchSOPInstanceRefMc written;
    // The first series has every field set, while the second has only a UID and one instance of a
    // different class.
    FillSeries(*written.referencedSeries.AddNew());
    CDcmSR_HrchSeriesRefMc* second = written.referencedSeries.AddNew();
    second->seriesInstanceUID = "1.2.3.5";
    AddInstance(*second, "1.2.840.10008.5.1.4.1.1.88.67", "1.2.3.5.1");
    written.studyInstanceUID = "1.2.3";
    CDcmSR_HrchSOPInstanceRefMc read;
    RoundTripThroughStream(written, read);
    EXPECT_EQ(read.studyInstanceUID, "1.2.3");
    ASSERT_EQ(read.referencedSeries.GetItemCount(), 2);
    EXPECT_EQ(read.referencedSeries.GetAt(0)->storageMediaFileSetUID, "1.2.8");
    EXPECT_EQ(read.referencedSeries.GetAt(1)->referencedSOPInstances.GetAt(0)->referencedSOPClassUID,
              "1.2.840.10008.5.1.4.1.1.88.67");
    EXPECT_EQ(TextOf(read), TextOf(written));
}

TEST(HrchSOPInstanceRefText, NewStudyShowsTheTwoBareLabels)
{
    CDcmSR_HrchSOPInstanceRefMc study;
    // With no series, the "Ref Serie " label is followed directly by the newline before the study
    // line.
    EXPECT_EQ(TextOf(study), "Ref Serie \nStudy Inst. UID: \n");
}

TEST(HrchSOPInstanceRefText, TwoSeriesAreJoinedByALineFeedBeforeTheStudyLine)
{
    CDcmSR_HrchSOPInstanceRefMc study;
    study.referencedSeries.AddNew()->seriesInstanceUID = "1.2.3.4";
    study.referencedSeries.AddNew()->seriesInstanceUID = "1.2.3.5";
    study.studyInstanceUID = "1.2.3";
    // The text of a series that has only a UID: an empty instance label and five labeled lines,
    // each ending in a newline.
    const auto seriesText = [](const std::string& uid) {
        return "Ref SOP Inst. \nSeries Inst. UID: " + uid +
               "\nRetrieve AE Title: \nRetrieve Loc. UID: \nStg Media File Set ID: \nStg Media File Set UID: \n";
    };
    // Every series text is followed by one extra newline, so a blank line comes between the two
    // series and again before the study line.
    EXPECT_EQ(TextOf(study),
              "Ref Serie " + seriesText("1.2.3.4") + "\n" + seriesText("1.2.3.5") + "\nStudy Inst. UID: 1.2.3\n");
}

TEST(HrchSOPInstanceRefReset, DeletesTheSeriesAndRestoresTheTag)
{
    CDcmSR_HrchSOPInstanceRefMc study;
    study.referencedSeries.AddNew();
    study.studyInstanceUID = "1.2.3";
    // Setting the tag to (0,0) makes it visible whether Reset puts back group 0x0008 and element
    // 0x1115.
    study.referencedSeries.SetTag(0, 0);
    study.Reset();
    EXPECT_EQ(study.referencedSeries.GetItemCount(), 0);
    EXPECT_EQ(study.referencedSeries.GetGroup(), 0x0008);
    EXPECT_EQ(study.referencedSeries.GetElement(), 0x1115);
    EXPECT_TRUE(study.studyInstanceUID.IsEmpty());
    EXPECT_EQ(study.ReadDataset(nullptr), E_INVALIDARG);
    EXPECT_EQ(study.WriteDataset(nullptr, FALSE), E_INVALIDARG);
}

}  // namespace
}  // namespace Dicom::DicomSR
