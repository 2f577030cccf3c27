// Tests of the image frame layout: pixel description, frame counts, frame times and encapsulated frames.
#include "app/folder/CDicomImageFile.h"

#include "TestImageFile.h"
#include "app/utility/ResultCodes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using FolderManagement::CDicomImageFile;
using TestSupport::TestImageFile;
using Header = TestImageFile::Header;

// A file object that was never loaded refuses to parse before any header is read.
TEST(ImageLayoutTest, UnloadedFileIsRefused)
{
    CDicomImageFile file;
    EXPECT_EQ(file.ParseImageParameters(), Utility::E_FILE_UNLOADED);
}

TEST(ImageLayoutTest, ConstructedFileIsInItsResetState)
{
    CDicomImageFile file;
    EXPECT_EQ(file.GetTransferSyntaxIndex(), 1);
    EXPECT_EQ(file.GetFrameCount(), 0u);
    EXPECT_EQ(file.GetBitsStored(), 16u);
    EXPECT_EQ(file.GetHighBit(), 15u);
    EXPECT_EQ(file.GetMaxHeaderBytes(), 0x100000u);
    // Each output starts at -1 so the test shows that GetWindow wrote it.
    int start = -1;
    int width = -1;
    int minWidth = -1;
    file.GetWindow(&start, &width, &minWidth);
    // The default window starts at 0 and spans all 0x10000 values of 16 bits stored, in line with
    // the high bit of 15.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(width, 0x10000);
    EXPECT_EQ(minWidth, 300);
    // The reset's window table shows a 16-bit sample v as v >> 8.
    EXPECT_EQ(file.GetWindowLut()[0x1234], 0x12);
    EXPECT_EQ(file.GetWindowLut()[0xFFFF], 0xFF);
}

// Every row changes the header of a small native image and expects one result.
struct RefusalRow {
    const char* name;
    Header header;
    // The expected HRESULT as unsigned, compared after casting the parse result.
    unsigned code;
};

class ImageLayoutRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(ImageLayoutRefusalTest, RefusesTheHeader)
{
    // Build makes the header in memory from the defaults as changed by the row; no file is
    // written.
    TestImageFile file;
    file.Build(GetParam().header);
    EXPECT_EQ(static_cast<unsigned>(file.ParseImageParameters()), GetParam().code);
}

// Starts from the default Header so that each row states only what it changes. The lambdas capture
// nothing, so they convert to this function pointer.
Header With(void (*change)(Header&))
{
    Header header;
    change(header);
    return header;
}

// Missing elements expect 0x8047000A, the report SOP class expects 0x8047000B, and the big endian,
// JPEG baseline, RLE and JPEG 2000 syntaxes expect 0x8047000C. Values out of range expect
// 0x80470008. FrameLargerThan4GiB: with two bytes per sample, one frame is 65535 × 65535 × 2 =
// 8,589,672,450 bytes, above 2^32. HighBitBelowBitsStored: 12 bits stored need a high bit of at
// least 11.
const RefusalRow kRefusals[] = {
    {"NoSopClass", With([](Header& h) { h.sopClass = nullptr; }), 0x8047000A},
    {"ReportIsNoImage", With([](Header& h) { h.sopClass = "1.2.840.10008.5.1.4.1.1.88.67"; }), 0x8047000B},
    {"NoTransferSyntax", With([](Header& h) { h.transferSyntax = nullptr; }), 0x8047000A},
    {"BigEndian", With([](Header& h) { h.transferSyntax = "1.2.840.10008.1.2.2"; }), 0x8047000C},
    {"JpegBaseline", With([](Header& h) { h.transferSyntax = "1.2.840.10008.1.2.4.50"; }), 0x8047000C},
    {"Rle", With([](Header& h) { h.transferSyntax = "1.2.840.10008.1.2.5"; }), 0x8047000C},
    {"Jpeg2000", With([](Header& h) { h.transferSyntax = "1.2.840.10008.1.2.4.91"; }), 0x8047000C},
    {"NoRows", With([](Header& h) { h.rows = -1; }), 0x8047000A},
    {"NoColumns", With([](Header& h) { h.columns = -1; }), 0x8047000A},
    {"NoPixelData", With([](Header& h) { h.pixelData = false; }), 0x8047000A},
    {"ZeroRows", With([](Header& h) { h.rows = 0; }), 0x80470008},
    {"ZeroColumns", With([](Header& h) { h.columns = 0; }), 0x80470008},
    {"HighBitAbove15", With([](Header& h) { h.highBit = 16; }), 0x80470008},
    {"BitsStoredZero", With([](Header& h) { h.bitsStored = 0; }), 0x80470008},
    {"BitsStoredAbove16", With([](Header& h) { h.bitsStored = 17; h.bitsAllocated = 0; }), 0x80470008},
    {"ColourSamples", With([](Header& h) { h.samplesPerPixel = 3; }), 0x80470008},
    {"PaletteColour", With([](Header& h) { h.photometric = "PALETTE COLOR "; }), 0x80470008},
    {"HighBitBelowBitsStored", With([](Header& h) { h.bitsStored = 12; h.highBit = 10; }), 0x80470008},
    {"HighBitOutsideEightAllocatedBits",
     With([](Header& h) { h.bitsAllocated = 8; h.bitsStored = 8; h.highBit = 8; }), 0x80470008},
    {"TwelveBitsAllocated", With([](Header& h) { h.bitsAllocated = 12; h.bitsStored = 12; h.highBit = 11; }),
     0x80470008},
    {"MoreStoredThanAllocated", With([](Header& h) { h.bitsAllocated = 8; h.bitsStored = 12; h.highBit = 11; }),
     0x80470008},
    {"FrameLargerThan4GiB", With([](Header& h) { h.rows = 65535; h.columns = 65535; }), 0x80470008},
};

INSTANTIATE_TEST_SUITE_P(Headers, ImageLayoutRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalRow>& info) { return info.param.name; });

// Native layouts: the pixel data value starts at file offset 0 in a header built in memory.
struct NativeRow {
    const char* name;
    Header header;
    unsigned frameCount;
    unsigned frameSize;
    unsigned bytesPerSample;
};

class NativeLayoutTest : public ::testing::TestWithParam<NativeRow> {};

// Native frames are packed end to end: frame n starts at n × frameSize, since the pixel data value
// begins at offset 0.
TEST_P(NativeLayoutTest, PlacesFramesOneAfterTheOther)
{
    TestImageFile file;
    file.Build(GetParam().header);
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    EXPECT_FALSE(file.IsCompressed());
    EXPECT_EQ(file.GetBytesPerSample(), GetParam().bytesPerSample);
    ASSERT_EQ(file.GetFrameCount(), GetParam().frameCount);
    ASSERT_EQ(file.GetFrameOffsets().size(), GetParam().frameCount);
    for (unsigned frame = 0; frame < GetParam().frameCount; ++frame) {
        // The product is formed in 64 bits to match the offsets' type; e.g. frame 2 of the first
        // row sits at 2 × 524288 = 1048576.
        EXPECT_EQ(file.GetFrameOffsets()[frame], std::uint64_t{frame} * GetParam().frameSize) << frame;
        EXPECT_EQ(file.GetFrameSizes()[frame], GetParam().frameSize) << frame;
    }
}

// Frame sizes are rows × columns × bytes per sample: 512 × 512 × 2 = 524288, 3 × 5 × 1 = 15 and 3
// × 5 × 2 = 30. The default header's 32-byte frame is 16 two-byte samples. With bitsAllocated 0, 8
// bits stored give one byte per sample, while 9 or 8 stored in 16 allocated give two.
const NativeRow kNativeLayouts[] = {
    {"TwelveOfSixteenBitsThreeFrames",
     With([](Header& h) { h.rows = 512; h.columns = 512; h.bitsStored = 12; h.highBit = 11; h.numberOfFrames = "3"; }),
     3, 524288, 2},
    {"EightBitsOneBytePerSample",
     With([](Header& h) { h.rows = 3; h.columns = 5; h.bitsAllocated = 8; h.bitsStored = 8; h.highBit = 7; }), 1, 15,
     1},
    {"NineBitsTwoBytesPerSample",
     With([](Header& h) { h.rows = 3; h.columns = 5; h.bitsStored = 9; h.highBit = 8; }), 1, 30, 2},
    {"EightStoredInSixteenAllocated",
     With([](Header& h) { h.rows = 3; h.columns = 5; h.bitsStored = 8; h.highBit = 7; }), 1, 30, 2},
    {"EightBitsWithoutBitsAllocated",
     With([](Header& h) { h.rows = 3; h.columns = 5; h.bitsAllocated = 0; h.bitsStored = 8; h.highBit = 7; }), 1,
     15, 1},
    {"ImplicitVr", With([](Header& h) { h.transferSyntax = "1.2.840.10008.1.2"; }), 1, 32, 2},
    {"FiveThousandFrames", With([](Header& h) { h.numberOfFrames = "5000"; }), 5000, 32, 2},
};

INSTANTIATE_TEST_SUITE_P(Headers, NativeLayoutTest, ::testing::ValuesIn(kNativeLayouts),
                         [](const ::testing::TestParamInfo<NativeRow>& info) { return info.param.name; });

struct FrameCountRow {
    const char* name;
    const char* numberOfFrames;
    unsigned frameCount;
};

class FrameCountTest : public ::testing::TestWithParam<FrameCountRow> {};

TEST_P(FrameCountTest, ReadsNumberOfFrames)
{
    TestImageFile file;
    Header header;
    header.numberOfFrames = GetParam().numberOfFrames;
    file.Build(header);
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    EXPECT_EQ(file.GetFrameCount(), GetParam().frameCount);
}

// Only text that parses, after its spaces are trimmed, to a value in 1 .. 5000 sets the count.
// Absent, empty, zero, negative, non-numeric, overflowing or larger values all give 1.
const FrameCountRow kFrameCounts[] = {
    {"Absent", nullptr, 1},          {"Empty", "", 1},          {"Two", "2", 2},
    {"PaddedText", " 7 ", 7},        {"Limit", "5000", 5000},   {"AboveLimit", "5001", 1},
    {"Zero", "0", 1},                {"Negative", "-2", 1},     {"NotANumber", "abc", 1},
    {"Huge", "99999999999999999999", 1},
};

INSTANTIATE_TEST_SUITE_P(Values, FrameCountTest, ::testing::ValuesIn(kFrameCounts),
                         [](const ::testing::TestParamInfo<FrameCountRow>& info) { return info.param.name; });

// Frame Increment Pointer values, the AT value of (0018,1063) and (0018,1065) read as one number.
constexpr std::uint32_t kFrameTime = 0x10630018;
// The low 16 bits hold the group 0x0018 and the high 16 bits the element.
constexpr std::uint32_t kFrameTimeVector = 0x10650018;

struct FrameTimeRow {
    const char* name;
    const char* numberOfFrames;
    // A pointer of 0 leaves the Frame Increment Pointer unset, as the rows with defaults show.
    std::uint32_t pointer;
    const char* frameTime;
    const char* frameTimeVector;
    // The expected start time of each frame: the running sum of intervals, rounded to whole units.
    std::vector<std::uint32_t> times;
    // In every row this is the last time minus the first, divided by the frame count less one, or
    // 0 for a single frame.
    double interval;
};

class FrameTimeTest : public ::testing::TestWithParam<FrameTimeRow> {};

TEST_P(FrameTimeTest, GivesTimesAndMeanInterval)
{
    TestImageFile file;
    Header header;
    header.numberOfFrames = GetParam().numberOfFrames;
    header.frameIncrementPointer = GetParam().pointer;
    header.frameTime = GetParam().frameTime;
    header.frameTimeVector = GetParam().frameTimeVector;
    file.Build(header);
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    EXPECT_EQ(file.GetFrameTimes(), GetParam().times);
    // Starts at -1.0 so the test shows that GetFrameInterval wrote the value.
    double interval = -1.0;
    EXPECT_EQ(file.GetFrameInterval(&interval), S_OK);
    EXPECT_DOUBLE_EQ(interval, GetParam().interval);
}

// Defaults space frames 300 apart. A Frame Time of 33.3 gives 33.3, 66.6 and 99.9, which round to
// 33, 67 and 100, so the mean is 100 / 3. Negative and huge times are clamped to 0 and 4294967295.
// Vector values add up from frame 0: 10\20\30 gives 10, 30 and 60. Frames past a short vector keep
// their defaults (900, 1200). A bad value leaves its frame at the default and adds nothing to the
// sum: 0\x\40 gives 0, 300, 40. Pointer 0x00080028 names (0028,0008), so the defaults stay.
const FrameTimeRow kFrameTimes[] = {
    {"SingleFrame", nullptr, 0, nullptr, nullptr, {0}, 0.0},
    {"TwoFramesDefault", "2", 0, nullptr, nullptr, {0, 300}, 300.0},
    {"TenFramesDefault", "10", 0, nullptr, nullptr, {0, 300, 600, 900, 1200, 1500, 1800, 2100, 2400, 2700}, 300.0},
    {"FrameTime", "4", kFrameTime, "33.3", nullptr, {0, 33, 67, 100}, 100.0 / 3.0},
    {"FrameTimeWithoutPointerIgnored", "3", 0, "40", nullptr, {0, 300, 600}, 300.0},
    {"FrameTimeNotANumber", "3", kFrameTime, "fast", nullptr, {0, 300, 600}, 300.0},
    {"FrameTimeNaNIgnored", "3", kFrameTime, "nan", nullptr, {0, 300, 600}, 300.0},
    {"NegativeFrameTimeKeptAtZero", "3", kFrameTime, "-40", nullptr, {0, 0, 0}, 0.0},
    {"HugeFrameTimeKeptInRange", "2", kFrameTime, "1e30", nullptr, {0, 4294967295u}, 4294967295.0},
    {"PointerToMissingElement", "3", kFrameTimeVector, "40", nullptr, {0, 300, 600}, 300.0},
    {"VectorShorterThanFrames", "5", kFrameTimeVector, nullptr, "0\\40\\40", {0, 40, 80, 900, 1200}, 300.0},
    {"VectorFirstValueSetsFrameZero", "3", kFrameTimeVector, nullptr, "10\\20\\30", {10, 30, 60}, 25.0},
    {"VectorLongerThanFrames", "2", kFrameTimeVector, nullptr, "0\\50\\50\\50", {0, 50}, 50.0},
    {"VectorSkipsBadValue", "3", kFrameTimeVector, nullptr, "0\\x\\40", {0, 300, 40}, 20.0},
    {"OtherPointerKeepsDefaults", "2", 0x00080028, nullptr, nullptr, {0, 300}, 300.0},
};

INSTANTIATE_TEST_SUITE_P(Headers, FrameTimeTest, ::testing::ValuesIn(kFrameTimes),
                         [](const ::testing::TestParamInfo<FrameTimeRow>& info) { return info.param.name; });

TEST(ImageLayoutTest, UnloadResetsTheLayout)
{
    TestImageFile file;
    Header header;
    header.numberOfFrames = "3";
    file.Build(header);
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    // Unload clears the parsed layout and the frame times as well as the loaded flag, so a second
    // parse is refused until the file is loaded again.
    EXPECT_EQ(file.Unload(), S_OK);
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.GetFrameCount(), 0u);
    EXPECT_TRUE(file.GetFrameOffsets().empty());
    EXPECT_TRUE(file.GetFrameTimes().empty());
    EXPECT_EQ(file.ParseImageParameters(), Utility::E_FILE_UNLOADED);
}

}  // namespace
