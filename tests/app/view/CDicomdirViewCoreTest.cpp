// Tests of the DICOMDIR tree core: record labels, the node tree, and the file that a chosen record selects.
#include "app/view/CDicomdirViewCore.h"

#include "DicomdirBytes.h"
#include "FakeDicomdirWindow.h"
#include "RecordingCommandTarget.h"
#include "TestFolder.h"
#include "app/command/CCmdSelectDdirRecord.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CDicomdirFile.h"
#include "app/folder/FileId.h"
#include "app/utility/ResultCodes.h"
#include "dicom/objects/CDcmObj_DdirRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Command::CCmdSelectDdirRecord;
using Dicom::DicomObjects::CDcmObj_DdirRecord;
using Dicom::DicomObjects::CDcmObj_Item;
using Dicom::DicomObjects::CDcmObj_ItemList;
using FolderManagement::CDicomFolderMgr;
using FolderManagement::kNoFileId;
using TestSupport::DdirRecordLayout;
using TestSupport::DicomdirBytes;
using TestSupport::FakeDicomdirWindow;
using TestSupport::RecordingCommandTarget;
using TestSupport::TestFolder;
using ViewManagement::CDdirTreeNode;
using ViewManagement::CDicomdirViewCore;

// Builds a record layout from a type keyword, its text elements and its child records. The
// children default to none, so a leaf record needs only two arguments and a parent lists its
// children in order.
DdirRecordLayout Record(std::string type, std::vector<DdirRecordLayout::Text> elements,
                      std::vector<DdirRecordLayout> children = {})
{
    return DdirRecordLayout{std::move(type), std::move(elements), std::move(children)};
}

// An IMAGE record with one CS element, (0004,1500), that holds fileId. The image_file label case
// shows that this value becomes the node label, and the tree tests read it back as the node's
// referencedFileId.
DdirRecordLayout ImageRecord(const std::string& fileId)
{
    return Record("IMAGE", {{0x0004, 0x1500, "CS", fileId}});
}

// A record loaded from one item that holds the type keyword and the given elements, without children.
struct LoadedRecord {
    // Fills the item list in order: first a 4-byte UL zero, then the type keyword in CS, then
    // every text element of the layout. It then loads the record from that list with the empty
    // sequence item. The layout's children are never added, so this builds single records only,
    // which is all the label cases need.
    explicit LoadedRecord(const DdirRecordLayout& layout)
    {
        const std::uint32_t noOffset = 0;
        item.AddNew()->Set(0x0004, 0x1420, Dicom::DicomObjects::DCMOBJ_VR_UL, 4, &noOffset);
        // The length is the keyword's byte count, with no padding: 7 for "PATIENT", 11 for "SR
        // DOCUMENT".
        item.AddNew()->Set(0x0004, 0x1430, Dicom::DicomObjects::DCMOBJ_VR_CS,
                           static_cast<UINT>(layout.type.size()), layout.type.data());
        // The VR of each element comes from its two-letter text through ParseVR, so a layout
        // states "PN", "LO", "IS" and so on as plain strings.
        for (const DdirRecordLayout::Text& text : layout.elements)
            item.AddNew()->Set(text.group, text.element, CDcmObj_Item::ParseVR(text.vr.c_str()),
                               static_cast<UINT>(text.value.size()), text.value.data());
        // Load runs only after every element has been added, so the record is read from the
        // complete item.
        record.Load(item, sequence);
    }

    // The elements built by the constructor; Load reads the record from them.
    CDcmObj_ItemList item;
    CDcmObj_Item sequence;
    // Declared last, so it is constructed after item and sequence and destroyed before them.
    CDcmObj_DdirRecord record;
};

// The name becomes the test's suffix through the lambda given to the instantiation. The label is
// the exact text that GetNodeLabel must produce.
struct LabelCase {
    const char* name;
    DdirRecordLayout record;
    const char* label;
};

class DdirNodeLabelTest : public ::testing::TestWithParam<LabelCase> {};

// Each case loads one record and needs both S_OK and the exact label. So a missing element falls
// back to the next rule, as in "Series 4" when there is no modality, and at last to a fixed text.
TEST_P(DdirNodeLabelTest, NamesTheRecordByItsType)
{
    const LoadedRecord loaded(GetParam().record);
    std::string label;
    EXPECT_EQ(CDicomdirViewCore::GetNodeLabel(&loaded.record, label), S_OK);
    EXPECT_EQ(label, GetParam().label);
}

// Expected labels: the label table of the DICOMDIR tree, one row per replacement rule.
INSTANTIATE_TEST_SUITE_P(
    Records, DdirNodeLabelTest,
    ::testing::Values(
        LabelCase{"patient_name", Record("PATIENT", {{0x0010, 0x0010, "PN", "Doe^Jane"}}), "Doe^Jane"},
        LabelCase{"patient_without_name", Record("PATIENT", {{0x0010, 0x0020, "LO", "ID1"}}), "Unknown patient"},
        LabelCase{"patient_empty_name", Record("PATIENT", {{0x0010, 0x0010, "PN", ""}}), "Unknown patient"},
        LabelCase{"study_description", Record("STUDY", {{0x0008, 0x1030, "LO", "Chest"}, {0x0020, 0x0011, "IS", "5"}}),
                  "Chest"},
        LabelCase{"study_0020_0011", Record("STUDY", {{0x0020, 0x0011, "IS", "5"}}), "5"},
        LabelCase{"study_unknown", Record("STUDY", {{0x0020, 0x0010, "SH", "S1"}}), "Study: unknown desc"},
        LabelCase{"series_modality", Record("SERIES", {{0x0008, 0x0060, "CS", "CT"}, {0x0020, 0x0011, "IS", "4"}}),
                  "Series CT"},
        LabelCase{"series_number", Record("SERIES", {{0x0020, 0x0011, "IS", "4"}}), "Series 4"},
        LabelCase{"series_unknown", Record("SERIES", {}), "Series"},
        LabelCase{"image_file", Record("IMAGE", {{0x0004, 0x1500, "CS", "DIR\\IM000001"}, {0x0020, 0x0013, "IS", "7"}}),
                  "DIR\\IM000001"},
        LabelCase{"image_number", Record("IMAGE", {{0x0020, 0x0013, "IS", "7"}}), "Image 7"},
        LabelCase{"image_unknown", Record("IMAGE", {}), "Image"},
        LabelCase{"report_file", Record("SR DOCUMENT", {{0x0004, 0x1500, "CS", "SR0001"}}), "SR0001"},
        LabelCase{"report_number", Record("SR DOCUMENT", {{0x0020, 0x0013, "IS", "3"}}), "Report 3"},
        LabelCase{"report_unknown", Record("SR DOCUMENT", {}), "Report"},
        LabelCase{"other_type", Record("PRESENTATION", {{0x0020, 0x0013, "IS", "3"}}), "<PRESENTATION>"},
        // PRIVATE is not among the record type keywords: the record has type 0, whose keyword is UNKNOWN.
        LabelCase{"private_type", Record("PRIVATE", {}), "<UNKNOWN>"}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

// A null record gives E_INVALIDARG, and the label is emptied even though the call fails, so
// "previous" becomes "". GetReferencedFileId refuses null the same way; the test does not check
// what it leaves in its output.
TEST(DdirNodeLabelNullTest, RefusesANullRecord)
{
    std::string label = "previous";
    EXPECT_EQ(CDicomdirViewCore::GetNodeLabel(nullptr, label), E_INVALIDARG);
    EXPECT_EQ(label, "");
    EXPECT_EQ(CDicomdirViewCore::GetReferencedFileId(nullptr, label), E_INVALIDARG);
}

// Each test gets a fresh folder, manager, window, target and core. SetUp links the core to the
// window and the target, and links the window back to the core, so the window's Choose can call
// into the core much as a real tree selection would.
class DicomdirViewCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core.SetWindow(&window);
        core.SetCommandTarget(&target);
        window.core = &core;
    }

    // Writes the DICOMDIR and the image files, opens the folder and shows it.
    void Open(const std::vector<DdirRecordLayout>& roots, const std::vector<std::string>& images)
    {
        // The DICOMDIR is encoded from the layouts. Each name in images gets an image file, so a
        // record's file id resolves only when its name is in this list.
        folder.Write("DICOMDIR", DicomdirBytes::Build(roots));
        for (const std::string& name : images)
            folder.Write(name, TestFolder::Image());
        // ASSERT_EQ in a void helper leaves only Open. The calling test goes on unless it checks
        // for fatal failures.
        ASSERT_EQ(manager.OpenFolder(folder.Path().c_str()), S_OK);
        // Update(nullptr) succeeds here once the view is attached to the manager. An unattached
        // core in NeedsAnUpdater gets E_NO_UPDATER for the same call.
        manager.AttachView(&core);
        ASSERT_EQ(core.Update(nullptr), S_OK);
    }

    // Does a linear search of the manager's files by name. It returns 0 when no file has that
    // name, so an expected id of an unwritten file is 0.
    int IdOf(const std::string& name) const
    {
        std::vector<FolderManagement::CDicomFileBase*> files;
        manager.GetFiles(files);
        for (const FolderManagement::CDicomFileBase* file : files) {
            if (file->GetName() == name)
                return file->GetId();
        }
        return 0;
    }

    // The members are built in the order declared and destroyed in reverse, so core goes first
    // while window and target still exist.
    TestFolder folder{"dicomdir_view"};
    CDicomFolderMgr manager;
    FakeDicomdirWindow window;
    RecordingCommandTarget target;
    CDicomdirViewCore core;
};

// One patient, one study, a series whose image lies in a sub-folder, and a series with two images here;
// IM3 is an odd-length value, padded with a space in the file.
std::vector<DdirRecordLayout> PatientWithTwoSeries()
{
    // Holds eight records: two patients, one study, two series and three images. The odd image
    // lies at positions 1, 1, 2, 2: first patient, its study, second series, second image. The
    // second patient has no name and no children.
    return {Record("PATIENT", {{0x0010, 0x0010, "PN", "Doe^Jane"}},
                   {Record("STUDY", {{0x0008, 0x1030, "LO", "Chest"}},
                           {Record("SERIES", {{0x0008, 0x0060, "CS", "MR"}}, {ImageRecord("SUB\\IM9")}),
                            Record("SERIES", {{0x0008, 0x0060, "CS", "CT"}},
                                   {ImageRecord("IM000002"), ImageRecord("IM3")})})}),
            Record("PATIENT", {})};
}

TEST_F(DicomdirViewCoreTest, BuildsOneNodePerRecordWithItsPathTypeAndFile)
{
    // SUB\IM9 is not written, yet its node still carries the file id read from the record.
    Open(PatientWithTwoSeries(), {"IM000002", "IM3"});
    const auto& roots = core.GetRootNodes();
    ASSERT_EQ(roots.size(), 2u);
    const CDdirTreeNode& study = *roots[0]->children.at(0);
    const CDdirTreeNode& ct = *study.children.at(1);
    const CDdirTreeNode& odd = *ct.children.at(1);
    EXPECT_EQ(roots[0]->label, "Doe^Jane");
    EXPECT_EQ(roots[1]->label, "Unknown patient");
    EXPECT_EQ(study.label, "Chest");
    EXPECT_EQ(ct.label, "Series CT");
    EXPECT_EQ(ct.recordType, Dicom::DicomObjects::DCMOBJ_DDIR_SERIES);
    EXPECT_EQ(odd.recordType, Dicom::DicomObjects::DCMOBJ_DDIR_IMAGE);
    EXPECT_EQ(odd.referencedFileId, "IM3");
    EXPECT_EQ(study.children.at(0)->children.at(0)->referencedFileId, "SUB\\IM9");
    CString path;
    odd.recordPath.Format(path);
    // A record path joins one-based positions with dots, from the root down to the record.
    EXPECT_EQ(path, CString("1.1.2.2"));
    roots[1]->recordPath.Format(path);
    EXPECT_EQ(path, CString("2"));
    // The window has one item per record: 2 patients + 1 study + 2 series + 3 images = 8.
    EXPECT_EQ(window.items.size(), 8u);
    ASSERT_NE(core.GetDicomdirFile(), nullptr);
    // The DICOMDIR is itself one of the manager's files, and the core keeps that file.
    EXPECT_EQ(core.GetDicomdirFile()->GetId(), IdOf("DICOMDIR"));
}

// The patient's first image, SUB\IM9, is not in the folder. The core therefore descends to the
// first image that resolves, IM000002, posts only that id, and moves both the tree selection and
// the active item to that leaf.
TEST_F(DicomdirViewCoreTest, ChoosingAPatientMovesTheSelectionToItsFirstFileInTheFolder)
{
    Open(PatientWithTwoSeries(), {"IM000002", "IM3"});
    window.Choose("Doe^Jane");
    EXPECT_EQ(target.selectedIds, std::vector<int>{IdOf("IM000002")});
    EXPECT_EQ(window.SelectedLabel(), "IM000002");
    EXPECT_EQ(core.GetActiveItem(), window.ItemOf("IM000002"));
}

// A leaf whose file is absent posts kNoFileId exactly once. The selection stays on that leaf, and
// there is a single request to select it.
TEST_F(DicomdirViewCoreTest, ChoosingAnImageWhoseFileIsElsewhereSelectsNoFileAndKeepsTheSelection)
{
    Open(PatientWithTwoSeries(), {"IM000002", "IM3"});
    window.Choose("SUB\\IM9");
    EXPECT_EQ(target.selectedIds, std::vector<int>{kNoFileId});
    EXPECT_EQ(window.SelectedLabel(), "SUB\\IM9");
    EXPECT_EQ(window.selectRequests.size(), 1u);
    EXPECT_EQ(core.GetActiveItem(), window.ItemOf("SUB\\IM9"));
}

// With only IM3 written, choosing the CT series passes over IM000002 and lands on IM3. The stored
// three-character id has a padding space, so it matches the file name only once that padding is
// dropped.
TEST_F(DicomdirViewCoreTest, AnOddLengthFileIdNamesItsFile)
{
    Open(PatientWithTwoSeries(), {"IM3"});
    window.Choose("Series CT");
    EXPECT_EQ(target.selectedIds, std::vector<int>{IdOf("IM3")});
}

TEST_F(DicomdirViewCoreTest, ChoosingTheSelectedLeafAgainSelectsItsFileAgain)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    window.Choose("IM000002");
    // Selecting the active leaf again posts its id a second time; a repeat choice is not filtered
    // out.
    EXPECT_EQ(core.SelectRecord(core.GetActiveItem()), S_OK);
    EXPECT_EQ(target.selectedIds, (std::vector<int>{IdOf("IM000002"), IdOf("IM000002")}));
}

TEST_F(DicomdirViewCoreTest, AReportRecordSelectsItsFileButASeriesRecordDoesNot)
{
    // The SERIES record names its own file, which is present, yet choosing it selects SR1 from its
    // report child. So a series does not resolve through its own file id. Its label is "Series"
    // because it has neither modality nor number.
    Open({Record("SERIES", {{0x0004, 0x1500, "CS", "SERIESF"}}, {Record("SR DOCUMENT", {{0x0004, 0x1500, "CS", "SR1"}})})},
         {"SERIESF", "SR1"});
    window.Choose("Series");
    EXPECT_EQ(target.selectedIds, std::vector<int>{IdOf("SR1")});
    EXPECT_EQ(window.SelectedLabel(), "SR1");
}

TEST_F(DicomdirViewCoreTest, WhenTheTreeDoesNotMoveItsSelectionTheLeafIsSelectedOnce)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    // The window no longer reports selection changes back to the core. This result, one posted id,
    // matches the 195 case, where the window does report, so the core does not post twice in
    // either case.
    window.reportsSelection = false;
    EXPECT_EQ(core.SelectRecord(window.ItemOf("Doe^Jane")), S_OK);
    EXPECT_EQ(target.selectedIds, std::vector<int>{IdOf("IM000002")});
    EXPECT_EQ(core.GetActiveItem(), window.ItemOf("IM000002"));
}

TEST_F(DicomdirViewCoreTest, FirstRootCommandSelectsTheFirstRecordsFile)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    CCmdSelectDdirRecord command;
    // kFirstRoot starts from the first root record and descends the same way a chosen patient
    // does.
    command.operation = CCmdSelectDdirRecord::kFirstRoot;
    EXPECT_EQ(core.OnSelectDdirRecord(&command), S_OK);
    EXPECT_EQ(target.selectedIds, std::vector<int>{IdOf("IM000002")});
    EXPECT_EQ(window.SelectedLabel(), "IM000002");
}

TEST_F(DicomdirViewCoreTest, FirstRootCommandOnAnUnresolvableRecordSelectsNoFileOnce)
{
    // The only image names GONE, which is absent; IM1 exists but no record refers to it. So
    // kNoFileId is posted once and the selection stays on the patient.
    Open({Record("PATIENT", {}, {ImageRecord("GONE")})}, {"IM1"});
    CCmdSelectDdirRecord command;
    command.operation = CCmdSelectDdirRecord::kFirstRoot;
    EXPECT_EQ(core.OnSelectDdirRecord(&command), S_OK);
    EXPECT_EQ(target.selectedIds, std::vector<int>{kNoFileId});
    EXPECT_EQ(window.SelectedLabel(), "Unknown patient");
}

TEST_F(DicomdirViewCoreTest, TreeItemCommandSelectsThatRecord)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    CCmdSelectDdirRecord command;
    // kTreeItem selects the record of the given item, here the CT series, which leads to IM000002.
    command.operation = CCmdSelectDdirRecord::kTreeItem;
    command.item = window.ItemOf("Series CT");
    EXPECT_EQ(core.OnSelectDdirRecord(&command), S_OK);
    EXPECT_EQ(target.selectedIds, std::vector<int>{IdOf("IM000002")});
}

// Setting withCommand to false passes a null command. operation is an int so that values outside
// the named operations can be tried.
struct RefusedCommandCase {
    const char* name;
    int operation;
    int item;
    bool withCommand;
};

class DicomdirViewCoreRefusedCommandTest : public DicomdirViewCoreTest,
                                           public ::testing::WithParamInterface<RefusedCommandCase> {};

// Every refused command returns E_INVALIDARG and posts nothing, not even kNoFileId.
TEST_P(DicomdirViewCoreRefusedCommandTest, PostsNothing)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    CCmdSelectDdirRecord command;
    command.operation = GetParam().operation;
    command.item = GetParam().item;
    EXPECT_EQ(core.OnSelectDdirRecord(GetParam().withCommand ? &command : nullptr), E_INVALIDARG);
    EXPECT_TRUE(target.selectedIds.empty());
}

// The refused cases are a null command, kNone, operation 3, and item 0 with kTreeItem. In the node
// test, FindById(0) finds no node.
INSTANTIATE_TEST_SUITE_P(
    Commands, DicomdirViewCoreRefusedCommandTest,
    ::testing::Values(RefusedCommandCase{"no_command", CCmdSelectDdirRecord::kTreeItem, 1, false},
                      RefusedCommandCase{"no_operation", CCmdSelectDdirRecord::kNone, 1, true},
                      RefusedCommandCase{"unknown_operation", 3, 1, true},
                      RefusedCommandCase{"item_zero", CCmdSelectDdirRecord::kTreeItem, 0, true}),
    [](const ::testing::TestParamInfo<RefusedCommandCase>& info) { return std::string(info.param.name); });

// SelectRecord with an item that belongs to no node still returns S_OK and posts kNoFileId.
// Compare OnSelectDdirRecord, which refuses item 0 outright.
TEST_F(DicomdirViewCoreTest, AnItemOfNoNodeSelectsNoFile)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    EXPECT_EQ(core.SelectRecord(999), S_OK);
    EXPECT_EQ(target.selectedIds, std::vector<int>{kNoFileId});
}

TEST_F(DicomdirViewCoreTest, RecordsBelowTheNinthLevelStopTheBuild)
{
    // The chain is built from the inside out. Loop level 0 wraps the PRIVATE record under "L8",
    // and level 8 wraps everything under "L0". The result is nine nested patients, L0 outermost,
    // with PRIVATE at the tenth level.
    DdirRecordLayout chain = Record("PRIVATE", {});
    for (int level = 0; level < 9; ++level)
        chain = Record("PATIENT", {{0x0010, 0x0010, "PN", "L" + std::to_string(8 - level)}}, {chain});
    Open({chain, Record("PATIENT", {{0x0010, 0x0010, "PN", "After"}})}, {});
    const auto& roots = core.GetRootNodes();
    // The second root, "After", is missing, so reaching the tenth level ends the build and drops
    // the records that follow it.
    ASSERT_EQ(roots.size(), 1u);
    const CDdirTreeNode* node = roots.front().get();
    for (int level = 0; level < 9; ++level) {
        EXPECT_EQ(node->label, "L" + std::to_string(level));
        ASSERT_EQ(node->children.size(), 1u);
        node = node->children.front().get();
    }
    // The tenth-level record still gets a node, but its label is empty rather than "<UNKNOWN>".
    // With the nine patients, the window holds 10 items.
    EXPECT_EQ(node->label, "");
    EXPECT_EQ(window.items.size(), 10u);
}

TEST_F(DicomdirViewCoreTest, AFolderWithoutDicomdirEmptiesTheTree)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    TestFolder other("dicomdir_view_none");
    other.Write("IM1", TestFolder::Image());
    manager.CloseFolder();
    // The first folder is closed before the second is opened. The new folder holds only IM1, so
    // the scan finds no DICOMDIR.
    ASSERT_EQ(manager.OpenFolder(other.Path().c_str()), S_OK);
    // Update succeeds but clears the window once, leaves no root nodes and keeps no DICOMDIR file.
    EXPECT_EQ(core.Update(nullptr), S_OK);
    EXPECT_EQ(window.clears, 1);
    EXPECT_TRUE(core.GetRootNodes().empty());
    EXPECT_EQ(core.GetDicomdirFile(), nullptr);
}

TEST_F(DicomdirViewCoreTest, TheFirstDicomdirOfTheScanIsShown)
{
    // Both files are valid DICOMDIRs. Which one comes first depends on the manager's scan order,
    // so the expected label is worked out from files.front().
    folder.Write("DICOMDIR", DicomdirBytes::Build({Record("PATIENT", {{0x0010, 0x0010, "PN", "First"}})}));
    folder.Write("SECOND", DicomdirBytes::Build({Record("PATIENT", {{0x0010, 0x0010, "PN", "Second"}})}));
    ASSERT_EQ(manager.OpenFolder(folder.Path().c_str()), S_OK);
    // The manager is passed directly as the updater, with no AttachView.
    ASSERT_EQ(core.Update(&manager), S_OK);
    std::vector<FolderManagement::CDicomFileBase*> files;
    manager.GetFiles(files);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(core.GetDicomdirFile(), files.front());
    EXPECT_EQ(core.GetRootNodes().at(0)->label, files.front()->GetName() == "DICOMDIR" ? "First" : "Second");
}

TEST_F(DicomdirViewCoreTest, AnotherUpdaterEmptiesTheTreeAndIsRefused)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    FolderManagement::CDicomFileBase file;
    // A plain file as updater gets E_UNSUPPORTED_UPDATER. The tree is still emptied once, is not
    // redrawn, and the folder name becomes "".
    EXPECT_EQ(core.Update(&file), Utility::E_UNSUPPORTED_UPDATER);
    EXPECT_EQ(window.clears, 1);
    EXPECT_EQ(window.redraws, 0);
    EXPECT_EQ(core.GetFolderName(), "");
}

TEST_F(DicomdirViewCoreTest, ClearEmptiesTheTreeAndRedrawsWhenAsked)
{
    Open(PatientWithTwoSeries(), {"IM000002"});
    // Clear(true) clears and redraws the window once each, yet the two root nodes remain in the
    // core.
    EXPECT_EQ(core.Clear(true), S_OK);
    EXPECT_EQ(window.clears, 1);
    EXPECT_EQ(window.redraws, 1);
    EXPECT_EQ(core.GetRootNodes().size(), 2u);
}

TEST_F(DicomdirViewCoreTest, ActivateGivesTheWindowTheFocus)
{
    EXPECT_EQ(core.Activate(), S_OK);
    EXPECT_EQ(window.focusRequests, 1);
    core.SetWindow(nullptr);
    // Without a window, Activate returns E_FAIL.
    EXPECT_EQ(core.Activate(), E_FAIL);
}

// Builds item 1 at the root, with child 2 holding grandchild 3 and a second child also holding 3.
// FindById(3) returns the grandchild, so the search goes depth first: the first child's subtree
// comes before the second child. Clear resets the label, the item and the children.
TEST(DdirTreeNodeTest, FindsItsItemDepthFirstAndClearsItsChildren)
{
    CDdirTreeNode root;
    root.treeItem = 1;
    root.label = "root";
    root.children.push_back(std::make_unique<CDdirTreeNode>());
    root.children.back()->treeItem = 2;
    root.children.back()->children.push_back(std::make_unique<CDdirTreeNode>());
    root.children.back()->children.back()->treeItem = 3;
    root.children.push_back(std::make_unique<CDdirTreeNode>());
    root.children.back()->treeItem = 3;
    EXPECT_EQ(root.FindById(0), nullptr);
    EXPECT_EQ(root.FindById(1), &root);
    EXPECT_EQ(root.FindById(3), root.children.front()->children.front().get());
    EXPECT_EQ(root.FindById(4), nullptr);
    root.Clear();
    EXPECT_EQ(root.label, "");
    EXPECT_EQ(root.treeItem, 0);
    EXPECT_TRUE(root.children.empty());
}

TEST(DicomdirViewCoreDetachedTest, NeedsAnUpdater)
{
    // A core with no window, no target and no attached view cannot update from a null updater.
    CDicomdirViewCore core;
    EXPECT_EQ(core.Update(nullptr), Utility::E_NO_UPDATER);
}

TEST(DicomdirViewCoreTinyAlphaTest, ShowsTheRecordsAndResolvesNoFileInSubFolders)
{
    TestFolder cache("dicomdir_view_cache");
    CDicomFolderMgr manager;
    // Opens a sample folder from the shared test data. The test name says its records refer to
    // files in sub-folders.
    ASSERT_EQ(manager.OpenFolder(VELTRASCOPE_TESTDATA "/dicomdir/TINY_ALPHA"), S_OK);
    FakeDicomdirWindow window;
    RecordingCommandTarget target;
    CDicomdirViewCore core;
    core.SetWindow(&window);
    core.SetCommandTarget(&target);
    window.core = &core;
    ASSERT_EQ(core.Update(&manager), S_OK);
    ASSERT_FALSE(core.GetRootNodes().empty());
    EXPECT_EQ(core.GetRootNodes().front()->recordType, Dicom::DicomObjects::DCMOBJ_DDIR_PATIENT);
    CCmdSelectDdirRecord command;
    command.operation = CCmdSelectDdirRecord::kFirstRoot;
    EXPECT_EQ(core.OnSelectDdirRecord(&command), S_OK);
    // The first record's file does not resolve, so kNoFileId is posted. The window selection stays
    // on the first root's item.
    EXPECT_EQ(target.selectedIds, std::vector<int>{kNoFileId});
    EXPECT_EQ(window.selected, core.GetRootNodes().front()->treeItem);
}

}  // namespace
