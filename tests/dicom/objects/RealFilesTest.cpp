// Reading and writing the shared real-world files, checked against listings made by pydicom.
#include "dicom/locale/CDcmObj_Charset.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjDictionary.h"

#include "SharedTestFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Dicom::DicomObjects {
namespace {

namespace fs = std::filesystem;

const fs::path kTestData = VELTRASCOPE_TESTDATA;
const fs::path kGolden = VELTRASCOPE_GOLDEN;

// Files that our reader refuses, by the rules it follows: big endian data sets, streams that end inside an
// element or an item past the end of its sequence, and bare implicit VR data sets (read as explicit VR from
// their first byte). Elements of unknown VR and undefined length are read as sequences, as pydicom does.
const std::map<std::string, const char*> kRefused = {
    {"pydicom/MR_small_bigendian.dcm", "big endian"},
    {"pydicom/no_meta.dcm", "implicit VR without file meta information"},
    {"dicomdir/DICOMDIR-nooffset", "its last item runs 24 bytes past the end of its sequence"},
};

// Files whose sequences of a tag the dictionary does not know have undefined length: the reader takes
// them as sequences of items (PS3.5 6.2.2), where it reads one of defined length as a UN value.
const std::set<std::string> kUnknownSequencesOfUndefinedLength = {
    "pydicom/nested_priv_SQ.dcm",
    "pydicom/UN_sequence.dcm",
};

std::vector<BYTE> ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::vector<std::string> TestFiles()
{
    std::vector<std::string> files;
    for (const char* folder : {"pydicom", "charset", "dicomdir", "jpeg-lossless", "jpeg-lossy", "dose-reports"}) {
        for (const std::string& file : SharedData::Files(folder, [](const fs::path& path) {
                 const std::string extension = path.extension().string();
                 return extension != ".JPG" && extension != ".TXT" && path.filename() != "README";
             }))
            files.push_back(std::string(folder) + "/" + file);
    }
    std::sort(files.begin(), files.end());
    return files;
}

HRESULT ReadDataSet(std::vector<BYTE>& bytes, CDcmObj_ItemList& list)
{
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    return list.Read(&cursor, &position, &remaining, 1, FALSE, FALSE);
}

std::uint64_t Fnv1a64(const BYTE* data, std::size_t size)
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 0x100000001B3ull;
    return hash;
}

std::string Hex(const BYTE* data, std::size_t size)
{
    std::string text;
    char digits[3];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(digits, sizeof digits, "%02x", data[i]);
        text += digits;
    }
    return text;
}

std::string Tag(WORD group, WORD element)
{
    char text[10];
    std::snprintf(text, sizeof text, "%04X,%04X", group, element);
    return text;
}

// Our data set in the listing format of tools/make_golden_listings.py, with hashes where the golden has them.
void ListDataSet(const CDcmObj_ItemList& list, int depth, bool topLevel, const std::vector<std::string>& golden,
                 std::vector<std::string>& lines)
{
    POSITION position = nullptr;
    for (const CDcmObj_Item* item = list.GetFirst(position); item; item = list.GetNext(position)) {
        const std::string prefix = std::to_string(depth) + " " + Tag(item->GetGroup(), item->GetElement()) + " ";
        if (item->GetVR() == DCMOBJ_VR_SQ) {
            lines.push_back(prefix + "SQ");
            POSITION itemPosition = nullptr;
            for (const CDcmObj_SqItem* sqItem = item->GetFirstSqItem(itemPosition); sqItem;
                 sqItem = item->GetNextSqItem(itemPosition)) {
                lines.push_back(std::to_string(depth + 1) + " ITEM");
                ListDataSet(*sqItem, depth + 1, false, golden, lines);
            }
            continue;
        }
        const std::string vr = *item->GetVRText() ? item->GetVRText() : "--";
        std::string line = prefix + vr + " " + std::to_string(item->GetLength()) + " ";
        if (topLevel && item->GetGroup() == 0x7FE0 && item->GetElement() == 0x0010) {
            lines.push_back(line + "@" + std::to_string(item->GetValueOffset()));
            continue;
        }
        if (item->GetLength() == 0 || !item->GetValue()) {
            lines.push_back(line + "-");
            continue;
        }
        // Use the golden's form for this line: a hash where it lists one.
        const std::size_t index = lines.size();
        const bool hashed = index < golden.size() && golden[index].find(" #") != std::string::npos;
        char hash[20];
        std::snprintf(hash, sizeof hash, "#%016llx",
                      static_cast<unsigned long long>(Fnv1a64(item->GetValue(), item->GetLength())));
        lines.push_back(line + (hashed ? std::string(hash) : Hex(item->GetValue(), item->GetLength())));
    }
}

// The value as our reader keeps it: the pad of its VR removed.
std::string Trimmed(const std::string& raw, DCMOBJ_VR vr)
{
    std::string value = raw;
    const auto dropTrailing = [&value](char pad) {
        while (!value.empty() && value.back() == pad)
            value.pop_back();
    };
    switch (vr) {
    case DCMOBJ_VR_AE:
    case DCMOBJ_VR_CS:
    case DCMOBJ_VR_DS:
    case DCMOBJ_VR_IS:
    case DCMOBJ_VR_LO:
    case DCMOBJ_VR_SH:
        dropTrailing(' ');
        value.erase(0, value.find_first_not_of(' ') == std::string::npos ? value.size() : value.find_first_not_of(' '));
        break;
    case DCMOBJ_VR_LT:
    case DCMOBJ_VR_PN:
    case DCMOBJ_VR_ST:
    case DCMOBJ_VR_UT:
        dropTrailing(' ');
        break;
    case DCMOBJ_VR_UI:
        dropTrailing('\0');
        break;
    default:
        break;
    }
    return value;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

fs::path GoldenPath(const std::string& file)
{
    std::string name;
    for (char c : file)
        name += c == '/' ? std::string("__") : std::string(1, c);
    return kGolden / (name + ".txt");
}

std::vector<std::string> GoldenLines(const std::string& file)
{
    std::ifstream stream(GoldenPath(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

DCMOBJ_VR DictionaryVR(const std::string& tag)
{
    const DCMOBJ_DICT_ENTRY* row = FindDictionaryEntry(static_cast<WORD>(std::stoul(tag.substr(0, 4), nullptr, 16)),
                                                       static_cast<WORD>(std::stoul(tag.substr(5, 4), nullptr, 16)));
    return row ? row->vr : DCMOBJ_VR_UN;
}

// An element line with the trimming of our reader applied to its raw value.
std::string ExpectedElement(const std::string& depth, const std::string& tag, const std::string& vr,
                            const std::string& value, DCMOBJ_VR code)
{
    if (value.empty() || value[0] == '@' || value[0] == '#')
        return depth + " " + tag + " " + vr + " ";
    const std::string trimmed = value == "-" ? std::string() : Trimmed(FromHex(value), code);
    const auto* bytes = reinterpret_cast<const BYTE*>(trimmed.data());
    return depth + " " + tag + " " + vr + " " + std::to_string(trimmed.size()) + " " +
           (trimmed.empty() ? std::string("-") : Hex(bytes, trimmed.size()));
}

// The golden listing as our reader should see it: values trimmed, and in implicit VR streams the
// sequences that our dictionary does not know listed as plain values.
std::vector<std::string> ExpectedListing(const std::vector<std::string>& golden, bool unknownSequencesAsItems)
{
    // Implicit VR streams list their VRs as "--".
    const bool implicitStream = std::any_of(golden.begin(), golden.end(), [](const std::string& line) {
        return line.find(" -- ") != std::string::npos;
    });
    std::vector<std::string> expected;
    int skipDeeperThan = -1;
    for (const std::string& line : golden) {
        std::istringstream fields(line);
        std::string depth, tag, vr, length, value;
        fields >> depth >> tag >> vr >> length >> value;
        if (skipDeeperThan >= 0 && std::stoi(depth) > skipDeeperThan)
            continue;
        skipDeeperThan = -1;
        if (tag == "ITEM") {
            expected.push_back(line);
            continue;
        }
        if (vr == "SQ") {
            if (!implicitStream || unknownSequencesAsItems || DictionaryVR(tag) == DCMOBJ_VR_SQ) {
                expected.push_back(depth + " " + tag + " SQ");
                continue;
            }
            skipDeeperThan = std::stoi(depth);
            const std::string element = ExpectedElement(depth, tag, "--", value, DictionaryVR(tag));
            expected.push_back(value[0] == '#' ? element + length + " " + value : element);
            continue;
        }
        const DCMOBJ_VR code = vr == "--" ? DictionaryVR(tag) : CDcmObj_Item::ParseVR(vr.c_str());
        const std::string element = ExpectedElement(depth, tag, vr, value, code);
        expected.push_back(value[0] == '@' || value[0] == '#' ? element + length + " " + value : element);
    }
    return expected;
}

std::vector<std::string> Listing(const CDcmObj_ItemList& list, const std::vector<std::string>& golden)
{
    std::vector<std::string> lines;
    ListDataSet(list, 0, true, golden, lines);
    return lines;
}

// Compares two listings and reports the first line where they part.
testing::AssertionResult SameListing(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    const std::size_t common = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (actual[i] != expected[i])
            return testing::AssertionFailure() << "line " << i + 1 << "\n  ours:     " << actual[i].substr(0, 200)
                                               << "\n  expected: " << expected[i].substr(0, 200);
    }
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << "ours has " << actual.size() << " lines, expected " << expected.size()
                                           << "; first extra: "
                                           << (actual.size() > common ? actual[common] : expected[common]);
    return testing::AssertionSuccess();
}

// The line of an element as written: an odd-length value gains the NUL pad byte (PS3.5 7.1.1).
std::string WithEvenLength(const std::string& line)
{
    std::istringstream fields(line);
    std::string depth, tag, length, value;
    fields >> depth >> tag >> length >> value;
    if (tag == "ITEM" || length.empty() || length.find_first_not_of("0123456789") != std::string::npos ||
        std::stoul(length) % 2 == 0 || value.empty() || value[0] == '#' || value[0] == '-')
        return line;
    return depth + " " + tag + " " + std::to_string(std::stoul(length) + 1) + " " + value + "00";
}

class RealFile : public testing::TestWithParam<std::string> {};

TEST_P(RealFile, ReadsLikeTheIndependentReader)
{
    const std::string& file = GetParam();
    ASSERT_TRUE(SharedData::IsSharedFile(kTestData / file));
    std::vector<BYTE> bytes = ReadFile(kTestData / file);
    CDcmObj_ItemList list;
    const HRESULT result = ReadDataSet(bytes, list);
    if (kRefused.count(file)) {
        EXPECT_EQ(result, E_FAIL) << kRefused.at(file);
        return;
    }
    ASSERT_EQ(result, S_OK);
    const std::vector<std::string> expected =
        ExpectedListing(GoldenLines(file), kUnknownSequencesOfUndefinedLength.count(file) > 0);
    ASSERT_FALSE(expected.empty()) << "no golden listing for " << file;
    EXPECT_TRUE(SameListing(Listing(list, expected), expected));
}

TEST_P(RealFile, ReadsBackWhatItWrites)
{
    const std::string& file = GetParam();
    ASSERT_TRUE(SharedData::IsSharedFile(kTestData / file));
    if (kRefused.count(file))
        GTEST_SKIP() << "not readable: " << kRefused.at(file);
    std::vector<BYTE> bytes = ReadFile(kTestData / file);
    CDcmObj_ItemList list;
    ASSERT_EQ(ReadDataSet(bytes, list), S_OK);

    // The writer writes explicit VR little endian: say so in the file meta information.
    POSITION position = nullptr;
    if (CDcmObj_Item* syntax = list.Find(0x0002, 0x0010, position))
        syntax->Set(0x0002, 0x0010, DCMOBJ_VR_UI, 19, "1.2.840.10008.1.2.1");

    int length = 0;
    ASSERT_EQ(list.GetEncodedLength(1, &length), S_OK);
    std::vector<BYTE> written(static_cast<std::size_t>(length));
    BYTE* cursor = written.data();
    int writtenLength = 0;
    UINT remaining = static_cast<UINT>(written.size());
    ASSERT_EQ(list.Write(&cursor, &writtenLength, &remaining, 1), S_OK);
    EXPECT_EQ(remaining, 0u);

    CDcmObj_ItemList reread;
    ASSERT_EQ(ReadDataSet(written, reread), S_OK);
    const std::vector<std::string> golden = GoldenLines(file);
    std::vector<std::string> original = Listing(list, golden);
    std::vector<std::string> again = Listing(reread, golden);
    // VR texts of implicit streams become explicit, and the pixel data moves with the header before it.
    for (auto* listing : {&original, &again}) {
        for (std::string& line : *listing) {
            std::istringstream fields(line);
            std::string depth, tag, vr, rest;
            fields >> depth >> tag >> vr;
            std::getline(fields, rest);
            if (tag != "ITEM" && vr != "SQ")
                line = depth + " " + tag + rest.substr(0, rest.find('@'));
            line = WithEvenLength(line);
        }
    }
    EXPECT_TRUE(SameListing(again, original));
}

bool HasDcmdump()
{
    return std::system("command -v dcmdump > /dev/null 2>&1") == 0;
}

struct DcmdumpVerdict {
    bool readable;
    std::vector<std::string> complaints;
};

// What Debian's dcmdump says of a file: whether it reads it, and its warnings and errors.
DcmdumpVerdict RunDcmdump(const fs::path& file, const fs::path& scratch)
{
    const fs::path errors = scratch / "errors.txt";
    const std::string command = "dcmdump '" + file.string() + "' > /dev/null 2> '" + errors.string() + "'";
    DcmdumpVerdict verdict{std::system(command.c_str()) == 0, {}};
    std::ifstream text(errors);
    for (std::string line; std::getline(text, line);) {
        if (line.find(file.string()) == std::string::npos)  // the closing error names the file
            verdict.complaints.push_back(line);
    }
    return verdict;
}

// Every file we write is read by an independent reader with no complaint beyond those it has of the original.
TEST_P(RealFile, WritesFilesThatDcmdumpReadsWithoutComplaint)
{
    const std::string& file = GetParam();
    ASSERT_TRUE(SharedData::IsSharedFile(kTestData / file));
    if (kRefused.count(file))
        GTEST_SKIP() << "not readable: " << kRefused.at(file);
    if (!HasDcmdump())
        GTEST_SKIP() << "dcmdump (Debian's dcmtk) is not installed";
    std::vector<BYTE> bytes = ReadFile(kTestData / file);
    CDcmObj_ItemList list;
    ASSERT_EQ(ReadDataSet(bytes, list), S_OK);
    POSITION position = nullptr;
    if (CDcmObj_Item* syntax = list.Find(0x0002, 0x0010, position);
        syntax && std::string(reinterpret_cast<const char*>(syntax->GetValue())) == "1.2.840.10008.1.2")
        syntax->Set(0x0002, 0x0010, DCMOBJ_VR_UI, 19, "1.2.840.10008.1.2.1");

    int length = 0;
    ASSERT_EQ(list.GetEncodedLength(1, &length), S_OK);
    std::vector<BYTE> written(static_cast<std::size_t>(length));
    BYTE* cursor = written.data();
    int writtenLength = 0;
    UINT remaining = static_cast<UINT>(written.size());
    ASSERT_EQ(list.Write(&cursor, &writtenLength, &remaining, 1), S_OK);
    // The writer leaves the pixel bytes to its caller: append the original ones.
    const CDcmObj_Item* last = list.GetTail();
    if (last && last->GetGroup() == 0x7FE0 && last->GetElement() == 0x0010)
        written.insert(written.end(), bytes.begin() + last->GetValueOffset(), bytes.end());

    const TestSupport::TemporaryFolder folder("veltrascope-test-");
    ASSERT_FALSE(folder.Path().empty());
    const fs::path output = folder.Path() / "written.dcm";
    std::ofstream(output, std::ios::binary).write(reinterpret_cast<const char*>(written.data()),
                                                  static_cast<std::streamsize>(written.size()));
    const DcmdumpVerdict original = RunDcmdump(kTestData / file, folder.Path());
    const DcmdumpVerdict ours = RunDcmdump(output, folder.Path());
    EXPECT_EQ(ours.readable, original.readable);
    // Without (0002,0001) first, a data set is written bare: no preamble and no file meta group length.
    const bool bare = list.GetHead()->GetGroup() != 0x0002 || list.GetHead()->GetElement() != 0x0001;
    for (const std::string& complaint : ours.complaints) {
        if (bare && complaint.find("No Group Length available in Meta Information Header") != std::string::npos)
            continue;
        EXPECT_NE(std::find(original.complaints.begin(), original.complaints.end(), complaint),
                  original.complaints.end())
            << "a complaint about our file that the original does not draw: " << complaint;
    }
}

std::string TestName(const testing::TestParamInfo<std::string>& info)
{
    std::string name;
    for (char c : info.param)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(SharedTestData, RealFile, testing::ValuesIn(TestFiles()), TestName);

}  // namespace
}  // namespace Dicom::DicomObjects
