// The structured report document over the shared real dose report files: load, save, load again.
#include "dicom/sr/report/CDcmSR_Report.h"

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

namespace fs = std::filesystem;
using namespace Testing;
using namespace DicomObjects;

// Folder that holds the shared dose report files; each ".dcm" file in it becomes one case of the
// parameterised test at the end of this file.
const fs::path kDoseReports = SharedData::Folder("dose-reports");

// The root's data set as written, which holds the whole content tree.
std::string TreeBytes(const CDcmSR_modSRContentItem& root)
{
    // Writes the root with its whole subtree into a fresh item list, then sorts the list so the
    // bytes depend only on the tree's content, not on the order its items were added. If either
    // call fails, the function returns the marker text, and the test checks for that marker.
    CDcmObj_ItemList list;
    if (FAILED(root.WriteDataset(&list, 1)) || FAILED(list.Sort()))
        return "not written";
    // Unlike EncodeList, the string keeps the full encoded length and is not cut back to the
    // position the writer reached.
    int length = 0;
    list.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length);
    std::string bytes(static_cast<size_t>(length), '\0');
    BYTE* cursor = reinterpret_cast<BYTE*>(bytes.data());
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    list.Write(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE);
    return bytes;
}

// Each case gets its own temporary folder from OwnFolder, removed after the test, and the name of
// one shared file as its parameter.
class ReportRealFile : public OwnFolder, public testing::WithParamInterface<std::string> {};

TEST_P(ReportRealFile, LoadSaveAndLoadAgainKeepModulesTreeAndBytes)
{
    ASSERT_TRUE(SharedData::IsSharedFile(kDoseReports / GetParam()));
    // KeptTreeReport stores the parsed content tree as a data set and rebuilds it on save, so the
    // tree takes part in the round trip as a whole.
    KeptTreeReport report;
    ASSERT_EQ(report.LoadFile((kDoseReports / GetParam()).string().c_str()), S_OK);
    EXPECT_FALSE(report.m_sopCommon.sopInstanceUID.IsEmpty());
    EXPECT_EQ(report.m_srDocumentSeries.modality.str(), "SR");
    EXPECT_NE(TreeBytes(report.m_rootContentItem), "not written");
    const std::string dump = Dump(report);
    EXPECT_NE(dump.find(report.m_sopCommon.sopInstanceUID.str()), std::string::npos);

    const fs::path first = folder_ / "first.dcm";
    ASSERT_EQ(report.SaveFile(true, true, first.string().c_str()), S_OK);
    KeptTreeReport read;
    ASSERT_EQ(read.LoadFile(first.string().c_str()), S_OK);
    // Writing fills empty equipment texts with "UNKNOWN" and drops the pixel padding value. The
    // loaded report is changed the same way so its dump can equal the dump of the report read
    // back.
    AsWritten(report.m_equipment);
    EXPECT_EQ(Dump(read), Dump(report));
    EXPECT_EQ(TreeBytes(read.m_rootContentItem), TreeBytes(report.m_rootContentItem));
    EXPECT_EQ(read.m_privateFlags, report.m_privateFlags);

    // A second save, made from the report read back, must match the first file byte for byte. This
    // shows one write and read leaves nothing that changes on a later save.
    const fs::path second = folder_ / "second.dcm";
    ASSERT_EQ(read.SaveFile(true, true, second.string().c_str()), S_OK);
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

// SharedData::TestName names each case after its file.
INSTANTIATE_TEST_SUITE_P(Files, ReportRealFile, testing::ValuesIn(SharedData::Files("dose-reports", ".dcm")),
                         SharedData::TestName);

}  // namespace
}  // namespace Dicom::DicomSR
