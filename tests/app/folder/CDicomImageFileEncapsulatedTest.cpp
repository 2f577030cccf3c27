// Tests of the encapsulated frame layout over small files whose pixel data value starts at byte 0.
#include "app/folder/CDicomImageFile.h"

#include "support/NonBlockingCall.h"
#include "TestImageFile.h"
#include "app/utility/ResultCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using TestSupport::TestImageFile;
using Header = TestImageFile::Header;

// Encapsulated pixel data bytes, PS3.5 Annex A.4.
class EncapsulatedBytes {
public:
    // Writes the 8-byte item header: tag (FFFE,E000), then a 32-bit little-endian length. Rows
    // that call Item with no data after it build items that claim more bytes than follow.
    EncapsulatedBytes& Item(std::uint32_t length) { return Tag(0xFFFE, 0xE000).Little32(length); }
    // The Basic Offset Table is an item holding one 4-byte entry per value. With no entries it is
    // only the 8-byte header, so the first fragment's data starts at 8 + 8 = 16.
    EncapsulatedBytes& OffsetTable(const std::vector<std::uint32_t>& entries)
    {
        Item(static_cast<std::uint32_t>(4 * entries.size()));
        for (std::uint32_t entry : entries)
            Little32(entry);
        return *this;
    }
    // A fragment item with length bytes of data.
    EncapsulatedBytes& Fragment(std::uint32_t length)
    {
        Item(length);
        // Data bytes are 0x5A, not 0xFF, so a plain fragment never begins with the FFD8 that
        // ImageStart writes.
        bytes.insert(bytes.end(), length, 0x5A);
        return *this;
    }
    // A fragment that begins a JPEG image: the SOI marker FFD8, then length - 2 bytes of data.
    EncapsulatedBytes& ImageStart(std::uint32_t length)
    {
        Item(length);
        bytes.push_back(0xFF);
        bytes.push_back(0xD8);
        // The length counts the two marker bytes, so the item holds exactly length bytes, like a
        // Fragment of the same length.
        bytes.insert(bytes.end(), length - 2, 0x5A);
        return *this;
    }
    // Closes the sequence with an 8-byte zero-length delimiter item; rows that leave it out end
    // the file right after their last fragment.
    EncapsulatedBytes& SequenceDelimiter() { return Tag(0xFFFE, 0xE0DD).Little32(0); }
    EncapsulatedBytes& Tag(WORD group, WORD element) { return Little16(group).Little16(element); }
    // Only the low 16 bits of value are written, low byte first, so Tag and Little32 pass 16-bit
    // halves.
    EncapsulatedBytes& Little16(unsigned value)
    {
        bytes.push_back(static_cast<BYTE>(value & 0xFF));
        bytes.push_back(static_cast<BYTE>(value >> 8 & 0xFF));
        return *this;
    }
    // Writing the low half first makes the 32 bits little-endian, e.g. 0x12345678 becomes 78 56 34
    // 12.
    EncapsulatedBytes& Little32(std::uint32_t value) { return Little16(value & 0xFFFF).Little16(value >> 16); }

    // Each builder method appends here and returns *this, so chained calls lay the bytes out in
    // file order.
    std::vector<BYTE> bytes;
};

class EncapsulatedLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps the folders of test runs that share the temporary directory apart;
        // TearDown removes the whole folder.
        folder = fs::path(::testing::TempDir()) / ("encapsulated_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Writes the bytes and parses a JPEG lossless header with the given Number of Frames over them.
    HRESULT Parse(const std::vector<BYTE>& bytes, const char* numberOfFrames)
    {
        const fs::path path = folder / "frames.dcm";
        // The stream is a temporary destroyed at the end of this statement, so the bytes are
        // flushed and the file closed before the header is parsed over it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        file.SetPath(path.string());
        file.SetName("frames.dcm");
        Header header;
        header.transferSyntax = TestSupport::kJpegLossless;
        header.numberOfFrames = numberOfFrames;
        // Build must come before ParseImageParameters, which lays out the frames from this header
        // over the file written above.
        file.Build(header);
        return file.ParseImageParameters();
    }

    fs::path folder;
    TestImageFile file;
};

TEST_F(EncapsulatedLayoutTest, SingleFrameWithEmptyTableIsTheFirstFragment)
{
    EncapsulatedBytes data;
    data.OffsetTable({}).Fragment(120).SequenceDelimiter();
    ASSERT_EQ(Parse(data.bytes, nullptr), S_OK);
    EXPECT_TRUE(file.IsCompressed());
    // 16 is the 8-byte empty table item plus the 8-byte header of the first fragment item.
    EXPECT_EQ(file.GetFrameOffsets(), std::vector<std::uint64_t>{16});
    EXPECT_EQ(file.GetFrameSizes(), std::vector<std::uint32_t>{120});
    // The file holds 8 + 128 + 8 = 144 bytes: the table, the fragment item and the delimiter.
    EXPECT_EQ(file.GetFileSize(), data.bytes.size());
}

TEST_F(EncapsulatedLayoutTest, ThreeFramesFollowTheirTableEntries)
{
    // Fragments of 120, 130 and 140 bytes: each entry is the offset of its item from the first one.
    EncapsulatedBytes data;
    // Entries count from the first fragment item's tag: 0, then 8 + 120 = 128, then 128 + 8 + 130
    // = 266.
    data.OffsetTable({0, 128, 266}).Fragment(120).Fragment(130).Fragment(140).SequenceDelimiter();
    ASSERT_EQ(Parse(data.bytes, "3"), S_OK);
    // The table item is 8 bytes of header plus 3 × 4 bytes of entries, so the first fragment item
    // starts at 20. Each frame's data begins 8 bytes after its item's tag: 28, 156 and 294.
    const std::uint64_t first = 8 + 12;
    EXPECT_EQ(file.GetFrameOffsets(), (std::vector<std::uint64_t>{first + 8, first + 136, first + 274}));
    EXPECT_EQ(file.GetFrameSizes(), (std::vector<std::uint32_t>{120, 130, 140}));
}

TEST_F(EncapsulatedLayoutTest, TableWithMoreEntriesThanFramesUsesTheFirst)
{
    EncapsulatedBytes data;
    // With Number of Frames 3, the fourth entry and the 150-byte fragment are left out. This row
    // also ends without a sequence delimiter.
    data.OffsetTable({0, 128, 266, 406}).Fragment(120).Fragment(130).Fragment(140).Fragment(150);
    ASSERT_EQ(Parse(data.bytes, "3"), S_OK);
    // Four entries make the table 16 bytes long, which moves every frame 4 bytes on from the
    // previous test.
    const std::uint64_t first = 8 + 16;
    EXPECT_EQ(file.GetFrameOffsets(), (std::vector<std::uint64_t>{first + 8, first + 136, first + 274}));
    EXPECT_EQ(file.GetFrameSizes(), (std::vector<std::uint32_t>{120, 130, 140}));
}

TEST_F(EncapsulatedLayoutTest, FrameSpanningFragmentsKeepsEveryFragment)
{
    EncapsulatedBytes data;
    // The fragments' data follows at 16, 16 + 120 + 8 = 144 and 144 + 30 + 8 = 182, and all three
    // belong to the single frame.
    data.OffsetTable({}).Fragment(120).Fragment(30).Fragment(10).SequenceDelimiter();
    ASSERT_EQ(Parse(data.bytes, nullptr), S_OK);
    using Fragment = FolderManagement::CDicomImageFile::Fragment;
    ASSERT_EQ(file.GetFrameFragments().size(), 1u);
    EXPECT_EQ(file.GetFrameFragments()[0], (std::vector<Fragment>{{16, 120}, {144, 30}, {182, 10}}));
    // The frame size reported is the first fragment's length, not the 160 bytes of all three
    // fragments.
    EXPECT_EQ(file.GetFrameSizes(), std::vector<std::uint32_t>{120});
}

TEST_F(EncapsulatedLayoutTest, FragmentsOfAFrameEndAtTheNextFrame)
{
    // Frame 0 is two fragments of 100 and 20 bytes, frame 1 one fragment of 110 bytes.
    EncapsulatedBytes data;
    // The second entry, 136, skips two items: 8 + 100 + 8 + 20. With a 16-byte table, frame 1's
    // item starts at 16 + 136 = 152 and its data at 160.
    data.OffsetTable({0, 136}).Fragment(100).Fragment(20).Fragment(110).SequenceDelimiter();
    ASSERT_EQ(Parse(data.bytes, "2"), S_OK);
    using Fragment = FolderManagement::CDicomImageFile::Fragment;
    ASSERT_EQ(file.GetFrameFragments().size(), 2u);
    EXPECT_EQ(file.GetFrameFragments()[0], (std::vector<Fragment>{{24, 100}, {132, 20}}));
    EXPECT_EQ(file.GetFrameFragments()[1], (std::vector<Fragment>{{160, 110}}));
}

TEST_F(EncapsulatedLayoutTest, EmptyTableWithOneFragmentPerFrame)
{
    EncapsulatedBytes data;
    // With an empty table and as many fragments as frames, each fragment becomes one frame: 16, 16
    // + 120 + 8 = 144 and 144 + 130 + 8 = 282.
    data.OffsetTable({}).Fragment(120).Fragment(130).Fragment(140).SequenceDelimiter();
    ASSERT_EQ(Parse(data.bytes, "3"), S_OK);
    EXPECT_EQ(file.GetFrameOffsets(), (std::vector<std::uint64_t>{16, 144, 282}));
    EXPECT_EQ(file.GetFrameSizes(), (std::vector<std::uint32_t>{120, 130, 140}));
}

TEST_F(EncapsulatedLayoutTest, EmptyTableFramesStartAtTheirSoiFragments)
{
    // Frame 0: fragments of 110 and 20 bytes; frame 1: 120 and 30 bytes. Only the first of each has FFD8.
    EncapsulatedBytes data;
    // A new frame starts at each fragment that begins with FFD8. The fragments' data sits at 16,
    // 16 + 110 + 8 = 134, 134 + 20 + 8 = 162 and 162 + 120 + 8 = 290.
    data.OffsetTable({}).ImageStart(110).Fragment(20).ImageStart(120).Fragment(30).SequenceDelimiter();
    ASSERT_EQ(Parse(data.bytes, "2"), S_OK);
    using Fragment = FolderManagement::CDicomImageFile::Fragment;
    EXPECT_EQ(file.GetFrameOffsets(), (std::vector<std::uint64_t>{16, 162}));
    ASSERT_EQ(file.GetFrameFragments().size(), 2u);
    EXPECT_EQ(file.GetFrameFragments()[0], (std::vector<Fragment>{{16, 110}, {134, 20}}));
    EXPECT_EQ(file.GetFrameFragments()[1], (std::vector<Fragment>{{162, 120}, {290, 30}}));
}

// One malformed file: its test name, its bytes, its Number of Frames text (nullptr leaves it out)
// and the expected result as an unsigned code.
struct BrokenRow {
    const char* name;
    std::vector<BYTE> bytes;
    const char* numberOfFrames;
    unsigned code;
};

// Takes the temporary folder and Parse from the layout fixture, with one BrokenRow per instance.
class BrokenEncapsulatedTest : public EncapsulatedLayoutTest, public ::testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenEncapsulatedTest, GivesAResultCodeWithoutReadingPastTheFile)
{
    // The HRESULT is compared as unsigned so that rows can hold failure codes as plain hexadecimal
    // numbers.
    EXPECT_EQ(static_cast<unsigned>(Parse(GetParam().bytes, GetParam().numberOfFrames)), GetParam().code);
}

// Runs a builder lambda over a fresh EncapsulatedBytes, so each table row holds its own bytes.
std::vector<BYTE> Bytes(void (*build)(EncapsulatedBytes&))
{
    EncapsulatedBytes data;
    build(data);
    return data.bytes;
}

// Several rows claim lengths far past the file: 0xFFFFFFF0 for the table or for an entry, and 5000
// or 500 for an item. Only a check against the file size keeps the parse inside the bytes written.
// TableShorterThanFrames has two entries for three frames.
const BrokenRow kBroken[] = {
    {"TableShorterThanFrames", Bytes([](EncapsulatedBytes& d) { d.OffsetTable({0, 128}).Fragment(120).Fragment(130).Fragment(140); }),
     "3", 0x80470010},
    {"EmptyTableWithFewerSoiFragmentsThanFrames",
     Bytes([](EncapsulatedBytes& d) {
         // Only one of the four fragments begins with FFD8 while two frames are declared, so frame
         // 1 has no fragment to start at.
         d.OffsetTable({}).ImageStart(120).Fragment(30).Fragment(130).Fragment(30).SequenceDelimiter();
     }),
     "2", 0x80470010},
    {"EmptyTableFragmentRunsPastTheFile",
     Bytes([](EncapsulatedBytes& d) { d.OffsetTable({}).Fragment(120).Item(5000).Fragment(130); }), "2", 0x80470010},
    {"NoItemTagAtPixelData", Bytes([](EncapsulatedBytes& d) { d.Tag(0xFFFE, 0xE0DD).Little32(0).Fragment(120); }),
     nullptr, 0x80470010},
    {"FileShorterThanAnItemHeader", Bytes([](EncapsulatedBytes& d) { d.Tag(0xFFFE, 0xE000); }), nullptr, 0x80470010},
    {"EmptyFile", {}, nullptr, 0x80470010},
    {"TableLengthRunsPastTheFile", Bytes([](EncapsulatedBytes& d) { d.Item(0xFFFFFFF0).Little32(0).Fragment(120); }),
     nullptr, 0x80470010},
    {"EntryPointsPastTheFile", Bytes([](EncapsulatedBytes& d) { d.OffsetTable({0, 0xFFFFFFF0}).Fragment(120).Fragment(120); }),
     "2", 0x80470010},
    {"FragmentTooCloseToTheEnd", Bytes([](EncapsulatedBytes& d) { d.OffsetTable({}).Fragment(40); }), nullptr,
     0x80470010},
    {"FragmentWithoutItemTag", Bytes([](EncapsulatedBytes& d) { d.OffsetTable({}).Tag(0x0008, 0x0010).Little32(120).Fragment(120); }),
     nullptr, 0x80470011},
    {"FragmentRunsPastTheFile", Bytes([](EncapsulatedBytes& d) { d.OffsetTable({}).Item(500).Fragment(120); }),
     nullptr, 0x80470011},
    {"LaterFragmentRunsPastTheFile", Bytes([](EncapsulatedBytes& d) { d.OffsetTable({}).Fragment(120).Item(500).Fragment(20); }),
     nullptr, 0x80470011},
    {"FragmentOfUndefinedLength", Bytes([](EncapsulatedBytes& d) { d.OffsetTable({}).Item(0xFFFFFFFF).Fragment(120); }),
     nullptr, 0x80470011},
};

// The row name becomes the test name, so names must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, BrokenEncapsulatedTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenRow>& info) { return info.param.name; });

// The header no longer describes the file: nothing is read with its layout, not even a range read before.
TEST_F(EncapsulatedLayoutTest, FileThatShrankAfterMappingIsRefusedAsChanged)
{
    EncapsulatedBytes data;
    data.OffsetTable({}).Fragment(120);
    ASSERT_EQ(Parse(data.bytes, nullptr), S_OK);
    // Data 16 .. 136 is the whole fragment of the 8 + 8 + 120 = 136-byte file, so this read
    // succeeds before the file shrinks.
    EXPECT_EQ(file.MapRange(16, 120), S_OK);
    fs::resize_file(folder / "frames.dcm", 60);
    EXPECT_EQ(file.MapRange(16, 120), FolderManagement::CDicomImageFile::kChangedOnDisk);
    // 16 + 40 = 56 lies inside the 60 bytes that remain, yet this range is refused with the same
    // code.
    EXPECT_EQ(file.MapRange(16, 40), FolderManagement::CDicomImageFile::kChangedOnDisk);
}

TEST_F(EncapsulatedLayoutTest, FifoInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    EncapsulatedBytes data;
    data.OffsetTable({}).Fragment(120);
    ASSERT_EQ(Parse(data.bytes, nullptr), S_OK);
    // The file is opened for mapping again after its mapping was closed, as after a reload.
    file.CloseMapping();
    const fs::path path = folder / "frames.dcm";
    fs::remove(path);
    // The same name now refers to a FIFO. A plain blocking open for reading would wait for a
    // writer, and this test never provides one.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Set inside the lambda, so it is checked only after the call has returned.
    HRESULT mapped = S_OK;
    EXPECT_TRUE(TestSupport::ReturnsWithoutWaitingOn(path, [&] { mapped = file.MapRange(16, 120); }));
    EXPECT_EQ(mapped, FolderManagement::CDicomImageFile::kChangedOnDisk);
}

TEST_F(EncapsulatedLayoutTest, RangeBeyondTheFileIsRefused)
{
    EncapsulatedBytes data;
    data.OffsetTable({}).Fragment(120);
    ASSERT_EQ(Parse(data.bytes, nullptr), S_OK);
    // The file is 8 + 8 + 120 = 136 bytes. 100 + 37 = 137 runs one byte past it, while 100 + 36 =
    // 136 below ends exactly at its end.
    EXPECT_EQ(file.MapRange(100, 37), E_INVALIDARG);
    // The sum 0xFFFFFFFFFFFFFFF0 + 0x20 wraps to 0x10 in 64 bits, so a check on the wrapped end
    // alone would pass; the range must still be refused.
    EXPECT_EQ(file.MapRange(0xFFFFFFFFFFFFFFF0ull, 0x20), E_INVALIDARG);
    EXPECT_EQ(file.MapRange(100, 36), S_OK);
    EXPECT_EQ(file.CloseMapping(), S_OK);
}

TEST(EncapsulatedMissingFileTest, FileThatCannotBeOpenedIsRefused)
{
    TestImageFile file;
    // No such folder exists, so the file cannot be opened.
    file.SetPath("/nonexistent-folder/frames.dcm");
    Header header;
    header.transferSyntax = TestSupport::kJpegLossless;
    file.Build(header);
    // The header is built in memory, yet parsing still fails, and a later MapRange reports the
    // open failure itself.
    EXPECT_TRUE(FAILED(file.ParseImageParameters()));
    EXPECT_EQ(file.MapRange(0, 8), Utility::E_OPENING_FILE);
}

}  // namespace
