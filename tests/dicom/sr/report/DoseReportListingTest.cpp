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
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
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
    // Each entry is keyed by the file name that follows a header line, and its value collects
    // every later line until the next header. A std::map keeps its elements in place when others
    // are inserted, so the pointer into it stays valid.
    std::map<std::string, std::vector<Line>> reports;
    std::ifstream file(VELTRASCOPE_DOSE_LISTING);
    std::string text;
    // Stays null until the first header, so any lines before it are dropped.
    std::vector<Line>* current = nullptr;
    while (std::getline(file, text)) {
        std::istringstream words(text);
        Line line;
        for (std::string word; words >> word;)
            line.push_back(word);
        // A header is exactly two words, the first being "report". A repeated header for the same
        // file appends to the existing entry, because operator[] returns the vector already there.
        if (line.size() == 2 && line[0] == "report")
            current = &reports[line[1]];
        else if (current && !line.empty())
            current->push_back(line);
    }
    // An unreadable listing gives an empty map, and the tests then stop at their count check.
    return reports;
}

std::string Number(double value)
{
    std::ostringstream text;
    // Seventeen significant digits let a double round-trip through text; for example, 0.1 prints
    // as 0.10000000000000001. The comparison is still made on numbers, not on this text.
    text.precision(17);
    text << value;
    return text.str();
}

std::string CodeOf(const DCMR_CODEDEF* table, int row)
{
    // A row outside [0, row count), a negative one included, reads as kUndefined rather than
    // indexing past the table.
    return row >= 0 && row < CountTableRows(table) ? table[row].codeValue : kUndefined;
}

std::string RegionOf(int row)
{
    // The region sentinel is mapped to kUndefined by name; any other row still goes through the
    // table's bounds check.
    return row == DCMR_ANATOMIC_REGION_UNDEFINED ? kUndefined : CodeOf(DCMR_ANATOMIC_REGIONS, row);
}

std::string FilterCodeOf(const DCMR_CODEDEF* table, int row)
{
    // For the filter tables, row 0 reads as kUndefined too.
    return row == 0 ? kUndefined : CodeOf(table, row);
}

// What the model holds, in the listing's lines.
std::vector<Line> ModelListing(CDcmSR_DoseReport& report)
{
    // Lines come in the listing's order: the observers, one total line, then each event followed
    // by its own filters. ExpectListing compares by position, so this order must match.
    std::vector<Line> lines;
    CDcmSR_tid10001& root = report.m_tid10001;
    for (POSITION position = root.m_observers.GetHeadPosition(); position;)
        lines.push_back({"observer", root.m_observers.GetNext(position)->m_deviceObserver.m_deviceObserverUid.str()});
    const CDcmSR_tid10004& totals = root.m_accumulatedDose.m_projectionDose;
    // Fields: [0] "total", [1] the plane code, then eight numbers in [2..9], which matches
    // IsNumberField's "field >= 2".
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
        // Fields: [1] the event uid, [2] type, [3] plane, [4] region, then six numbers in [5..10].
        // Field 4 is the region that UndefinedTableOf names.
        lines.push_back({"event", uid, CodeOf(DCMR_EVENT_TYPES, event.m_irradiationEventType),
                         CodeOf(DCMR_PLANES, event.m_acquisitionPlane), RegionOf(event.m_targetRegion),
                         Number(event.m_doseAreaProduct), Number(source.m_doseRp), Number(source.m_kvp),
                         Number(source.m_xrayTubeCurrent), Number(source.m_exposureTime),
                         Number(source.m_numberOfPulses)});
        for (POSITION at = source.m_filters.GetHeadPosition(); at;) {
            const auto& filter = *source.m_filters.GetNext(at);
            // The uid in [1] ties each filter to its event. [2] is the type, [3] the material, and
            // [4..5] the thicknesses.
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
    // Only these three code fields may legitimately read kUndefined in the model. Any other field
    // that does, such as an event type or plane, hits the null check in ExpectSameField.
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
    // Observer lines have no number fields, so their uid is compared as a string.
    return (line[0] == "total" && field >= 2) || (line[0] == "event" && field >= 5) ||
           (line[0] == "filter" && field >= 4);
}

void ExpectSameField(const Line& model, const Line& listed, size_t field)
{
    const std::string& held = model[field];
    const std::string& expected = listed[field];
    if (IsNumberField(listed, field)) {
        // strtod reads text that is not a number as 0.
        const double heldValue = std::strtod(held.c_str(), nullptr);
        const double expectedValue = std::strtod(expected.c_str(), nullptr);
        // The tolerance is relative to the listed value. For 12.5, differences up to 1.25e-8 pass;
        // for 0, the held value must be exactly 0.
        EXPECT_LE(std::fabs(heldValue - expectedValue), 1e-9 * std::fabs(expectedValue))
            << listed[0] << " field " << field << ": " << held << " against " << expected;
        return;
    }
    // A model kUndefined is accepted only when the reader listed "-" or when the listed code has
    // no row in the table. A listed code that the table does hold, but that the model read as
    // none, fails.
    if (held == kUndefined) {
        int row = -1;
        const DCMR_CODEDEF* table = UndefinedTableOf(listed, field);
        ASSERT_NE(table, nullptr) << listed[0] << " field " << field << " names no row: " << expected;
        EXPECT_TRUE(expected == "-" || FAILED(FindCodedConcept(expected.c_str(), row, table)))
            << listed[0] << " field " << field << ": a code of the table read as none: " << expected;
        return;
    }
    // Anything else must match the text exactly, uids included.
    EXPECT_EQ(held, expected) << listed[0] << " field " << field;
}

void ExpectListing(CDcmSR_DoseReport& report, const std::vector<Line>& listed)
{
    const std::vector<Line> model = ModelListing(report);
    // Sizes are checked first so that indexing by position stays in range for both listings.
    ASSERT_EQ(model.size(), listed.size());
    for (size_t i = 0; i < model.size(); ++i) {
        // The field counts must match before the per-field loop reads field indexes from both
        // lines.
        ASSERT_EQ(model[i].size(), listed[i].size()) << "line " << i;
        EXPECT_EQ(model[i][0], listed[i][0]) << "line " << i;
        for (size_t field = 1; field < model[i].size(); ++field)
            ExpectSameField(model[i], listed[i], field);
    }
}

// The files this test writes go under folder_, which OwnFolder provides.
class DoseReportListing : public OwnFolder, public testing::WithParamInterface<std::string> {};

TEST_P(DoseReportListing, ModelHoldsWhatTheIndependentReaderListsAsReadAndOnceSaved)
{
    const std::map<std::string, std::vector<Line>> listing = ReadListing();
    ASSERT_EQ(listing.count(GetParam()), 1u) << "not in the listing";
    const std::vector<Line>& listed = listing.at(GetParam());
    CDcmSR_DoseReport report;
    ASSERT_TRUE(SharedData::IsSharedFile(kDoseReports / GetParam()));
    // The model is compared once as read from the shared file.
    ASSERT_EQ(report.LoadFile((kDoseReports / GetParam()).string().c_str()), S_OK);
    ExpectListing(report, listed);

    const fs::path saved = folder_ / "saved.dcm";
    ASSERT_EQ(report.SaveFile(true, true, saved.string().c_str()), S_OK);
    CDcmSR_DoseReport read;
    ASSERT_EQ(read.LoadFile(saved.string().c_str()), S_OK);
    // The reloaded copy is compared against the same listing, so saving must keep every listed
    // value.
    ExpectListing(read, listed);

    const fs::path dump = folder_ / "dump.txt";
    // Both the dump tool's output and its error stream are redirected into the dump file; a
    // nonzero exit status fails the test.
    const std::string command = "dcmdump \"" + saved.string() + "\" > \"" + dump.string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream complaints(dump);
    std::string line;
    while (std::getline(complaints, line)) {
        // rfind(prefix, 0) == 0 means the line starts with the prefix, so no dump line may begin
        // with "E:" or "W:".
        EXPECT_NE(line.rfind("E:", 0), 0u) << line;
        EXPECT_NE(line.rfind("W:", 0), 0u) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DoseReportListing,
                         testing::Values("DX-RDSR-Canon_CXDI.dcm", "Dual-RDSR-DX.dcm", "MG-RDSR-Hologic_2D.dcm",
                                         "RF-RDSR-GE.dcm", "RF-RDSR-Philips_Allura.dcm"),
                         SharedData::TestName);

// Where a by-reference item is put into a real report's content tree: among the children of the root
// or of the first or last container of a concept, first or last.
struct InsertionPlace {
    const char* name;
    const char* containerConcept;  // null for the root
    // With several containers of the concept, true picks the last one and false the first.
    bool lastContainer;
    // The item is added at the tail when true and at the head otherwise, and ChildAt reads it back
    // from the same end.
    bool lastChild;
};

// Container concepts are matched against codeValue in DCMR_CONCEPT_NAMES; null keeps the root as
// parent.
const InsertionPlace kInsertionPlaces[] = {
    {"RootFirst", nullptr, false, false},
    {"RootLast", nullptr, false, true},
    {"FirstEventFirst", "113706", false, false},
    {"LastEventLast", "113706", true, true},
    {"AccumulatedFirst", "113702", false, false},
};

bool HasConcept(const CDcmSR_modSRContentItem& item, const char* code)
{
    int index = 0;
    // An item whose concept index cannot be read counts as not having the concept, and the index
    // is used only on success.
    return SUCCEEDED(item.GetConceptIndex(index)) && DCMR_CONCEPT_NAMES[index].codeValue == std::string(code);
}

// The item whose children receive the by-reference item; null when the report has no such container.
CDcmSR_modSRContentItem* ParentAt(CDcmSR_modSRContentItem& root, const InsertionPlace& place)
{
    if (!place.containerConcept)
        return &root;
    CDcmSR_modSRContentItem* found = nullptr;
    for (POSITION position = root.GetFirstChildPosition(); position;) {
        CDcmSR_modSRContentItem* child = root.GetNextChild(position);
        // Only the root's direct children are searched. The first match is kept unless
        // lastContainer is set, in which case each later match replaces it and the last wins.
        if (HasConcept(*child, place.containerConcept) && (!found || place.lastContainer))
            found = child;
    }
    return found;
}

CDcmSR_modSRContentItem* ChildAt(const CDcmSR_modSRContentItem& parent, const InsertionPlace& place)
{
    // In the test the parent holds at least the inserted item, so the count minus one is a valid
    // index.
    return parent.GetChildAt(place.lastChild ? parent.GetChildCount() - 1 : 0);
}

// A by-reference item as DICOM PS3.3 C.17.3 allows: no Value Type, no Concept Name, the target (the
// root's first child) by its identifiers.
const std::vector<UINT> kTarget = {1, 1};

std::unique_ptr<CDcmSR_modSRContentItem> ByReferenceItem()
{
    // Only the relationship type and the referenced ids are set; there is no value type and no
    // concept name.
    auto item = std::make_unique<CDcmSR_modSRContentItem>();
    item->SetRelationshipType(DCMSR_RELATIONSHIP_INFERRED_FROM);
    CList<UINT> ids;
    for (const UINT id : kTarget)
        ids.AddTail(id);
    item->SetReferencedContentItem(ids);
    return item;
}

void ExpectByReferenceItem(const CDcmSR_modSRContentItem* item)
{
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsByReference());
    EXPECT_EQ(item->m_relationship.m_relationshipType, DCMSR_RELATIONSHIP_INFERRED_FROM);
    std::vector<UINT> ids;
    // The ids are read in list order, so they must equal kTarget in order, not just as a set.
    for (POSITION position = item->m_relationship.m_referencedContentItems.GetHeadPosition(); position;)
        ids.push_back(item->m_relationship.m_referencedContentItems.GetNext(position));
    EXPECT_EQ(ids, kTarget);
}

class ByReferenceItemInRealReport : public OwnFolder,
                                    public testing::WithParamInterface<std::tuple<std::string, InsertionPlace>> {
protected:
    // The real report saved again with the by-reference item in its content tree, as the writer writes it.
    void WriteWithByReferenceItem(const fs::path& path)
    {
        const auto& [file, place] = GetParam();
        ASSERT_TRUE(SharedData::IsSharedFile(kDoseReports / file));
        KeptTreeReport report;
        ASSERT_EQ(report.LoadFile((kDoseReports / file).string().c_str()), S_OK);
        CDcmSR_modSRContentItem* parent = ParentAt(report.m_rootContentItem, place);
        ASSERT_NE(parent, nullptr) << "the report has no such container";
        // The count is taken before the insertion plus one, so the reload check expects exactly
        // one extra child.
        childCount_ = parent->GetChildCount() + 1;
        auto& children = parent->m_relationship.m_children;
        if (place.lastChild)
            children.AddTail(ByReferenceItem());
        else
            children.AddHead(ByReferenceItem());
        // The tree is parsed again after its child list was edited directly, and before saving.
        ASSERT_EQ(report.ParseContentTree(), S_OK);
        ASSERT_EQ(report.SaveFile(true, true, path.string().c_str()), S_OK);
    }

    int childCount_ = 0;
};

TEST_P(ByReferenceItemInRealReport, EventsLoadAndTheItemIsWrittenBack)
{
    const auto& [file, place] = GetParam();
    const fs::path withItem = folder_ / "with-item.dcm";
    // The helper uses ASSERT, which on failure only returns from the helper; this wrapper stops
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(WriteWithByReferenceItem(withItem));

    // The templates pass over the item: the model holds what the independent reader lists.
    const std::map<std::string, std::vector<Line>> listing = ReadListing();
    ASSERT_EQ(listing.count(file), 1u) << "not in the listing";
    CDcmSR_DoseReport report;
    ASSERT_EQ(report.LoadFile(withItem.string().c_str()), S_OK);
    ExpectListing(report, listing.at(file));
    const fs::path saved = folder_ / "saved.dcm";
    ASSERT_EQ(report.SaveFile(true, true, saved.string().c_str()), S_OK);
    CDcmSR_DoseReport read;
    ASSERT_EQ(read.LoadFile(saved.string().c_str()), S_OK);
    ExpectListing(read, listing.at(file));

    // The content tree keeps the item where it stood, through loading, saving and loading again.
    KeptTreeReport tree;
    // The file written with the item goes through a second load, save and load cycle, separate
    // from the dose model checks above.
    ASSERT_EQ(tree.LoadFile(withItem.string().c_str()), S_OK);
    const fs::path again = folder_ / "again.dcm";
    ASSERT_EQ(tree.SaveFile(true, true, again.string().c_str()), S_OK);
    KeptTreeReport reloaded;
    ASSERT_EQ(reloaded.LoadFile(again.string().c_str()), S_OK);
    const CDcmSR_modSRContentItem* parent = ParentAt(reloaded.m_rootContentItem, place);
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetChildCount(), childCount_);
    ExpectByReferenceItem(ChildAt(*parent, place));
}

// Combine runs every file with every place: five files by five places gives 25 cases.
INSTANTIATE_TEST_SUITE_P(
    FilesAndPlaces, ByReferenceItemInRealReport,
    testing::Combine(testing::Values("DX-RDSR-Canon_CXDI.dcm", "Dual-RDSR-DX.dcm", "MG-RDSR-Hologic_2D.dcm",
                                     "RF-RDSR-GE.dcm", "RF-RDSR-Philips_Allura.dcm"),
                     testing::ValuesIn(kInsertionPlaces)),
    [](const testing::TestParamInfo<std::tuple<std::string, InsertionPlace>>& info) {
        // The place name is appended so that one file's five cases get distinct test names.
        return SharedData::TestName({std::get<0>(info.param), info.index}) + "_" + std::get<1>(info.param).name;
    });

class OtherReport : public testing::TestWithParam<std::string> {};

TEST_P(OtherReport, IsRefused)
{
    ASSERT_TRUE(SharedData::IsSharedFile(kDoseReports / GetParam()));
    CDcmSR_DoseReport report;
    // Loading must return exactly E_FAIL, not merely some failure code.
    EXPECT_EQ(report.LoadFile((kDoseReports / GetParam()).string().c_str()), E_FAIL);
}

INSTANTIATE_TEST_SUITE_P(Files, OtherReport, testing::Values("CT-RDSR-GEPixelMed.dcm", "ESR_non-dose.dcm"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // The first two characters of each file name become the test name,
                             // which keeps the two cases distinct.
                             return info.param.substr(0, 2);
                         });

}  // namespace
}  // namespace Dicom::DicomSR
