// Tests of the window table and of frames rendered from small native and JPEG lossless files.
#include "app/folder/CDicomImageFile.h"

#include "support/FileRewriter.h"
#include "support/SyntheticImage.h"
#include "TestImageFile.h"
#include "app/utility/ResultCodes.h"
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FolderManagement::CDicomImageFile;
using TestSupport::SyntheticHeader;
using TestSupport::TestImageFile;
using Header = TestImageFile::Header;

Header With(void (*change)(Header&))
{
    Header header;
    change(header);
    return header;
}

// The window table after the layout set the default window from the header: the shown value of one sample.
struct WindowTableRow {
    const char* name;
    Header header;
    unsigned sample;
    BYTE shown;
};

class WindowTableTest : public ::testing::TestWithParam<WindowTableRow> {};

TEST_P(WindowTableTest, ShowsTheSampleThroughTheDefaultWindow)
{
    TestImageFile file;
    file.Build(GetParam().header);
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    int start = 0;
    int width = 0;
    int minWidth = 0;
    file.GetWindow(&start, &width, &minWidth);
    ASSERT_EQ(file.BuildWindowLut(file.GetBitsStored(), file.GetHighBit(), start, width), S_OK);
    EXPECT_EQ(file.GetWindowLut()[GetParam().sample], GetParam().shown);
}

// Expected values: the window (start, width) in the scaled domain and the table arithmetic worked by hand.
const WindowTableRow kWindowTables[] = {
    // Centre 2048, width 4096 at high bit 11: the full window, sample j shown as j >> 4.
    {"TwelveBitFullWindowTop",
     With([](Header& h) { h.bitsStored = 12; h.highBit = 11; h.windowCenter = "2048"; h.windowWidth = "4096"; }), 4095,
     255},
    {"TwelveBitFullWindowMiddle",
     With([](Header& h) { h.bitsStored = 12; h.highBit = 11; h.windowCenter = "2048"; h.windowWidth = "4096"; }), 2048,
     128},
    {"TwelveBitFullWindowLow",
     With([](Header& h) { h.bitsStored = 12; h.highBit = 11; h.windowCenter = "2048"; h.windowWidth = "4096"; }), 16, 1},
    // Centre 100, width 1 at 8 bits: window (25472, 256), one sample value, so 0 .. 99 black and 100 up white.
    {"NarrowEightBitBelowCentre",
     With([](Header& h) { h.bitsStored = 8; h.highBit = 7; h.windowCenter = "100"; h.windowWidth = "1"; }), 99, 0},
    {"NarrowEightBitAtCentre",
     With([](Header& h) { h.bitsStored = 8; h.highBit = 7; h.windowCenter = "100"; h.windowWidth = "1"; }), 100, 255},
    // Centre 65000, width 2000 at 16 bits: window (64000, 2000) reaching past the highest sample; 65000 is half
    // way, 1000 x 65535 / 1999 -> 128, and 65535 is 1535 x 65535 / 1999 -> 196 into it.
    {"WindowPastTheTopAtItsStart", With([](Header& h) { h.windowCenter = "65000"; h.windowWidth = "2000"; }), 64000, 0},
    {"WindowPastTheTopHalfWay", With([](Header& h) { h.windowCenter = "65000"; h.windowWidth = "2000"; }), 65000, 128},
    {"WindowPastTheTopAtTheHighestSample", With([](Header& h) { h.windowCenter = "65000"; h.windowWidth = "2000"; }),
     65535, 196},
    // Centre 100, width 1000 at 16 bits: window (-400, 1000) reaching below sample 0; 100 is half way, 0 is
    // 400 x 65535 / 999 -> 102 into it.
    {"WindowBelowZeroAtSampleZero", With([](Header& h) { h.windowCenter = "100"; h.windowWidth = "1000"; }), 0, 102},
    {"WindowBelowZeroHalfWay", With([](Header& h) { h.windowCenter = "100"; h.windowWidth = "1000"; }), 100, 128},
    {"WindowBelowZeroAtItsEnd", With([](Header& h) { h.windowCenter = "100"; h.windowWidth = "1000"; }), 599, 255},
    // Centre 42768, width 65536: as wide as the domain but starting at 10000, which shows black.
    {"DomainWideWindowMovedUp", With([](Header& h) { h.windowCenter = "42768"; h.windowWidth = "65536"; }), 10000, 0},
    // No window: linear over the stored range, everything above it white.
    {"NoWindowMiddle", With([](Header& h) { h.bitsStored = 12; h.highBit = 11; }), 2048, 128},
    {"NoWindowAboveTheStoredRange", With([](Header& h) { h.bitsStored = 12; h.highBit = 11; }), 4096, 255},
    // High bit below 7: the stored range spread over 0 .. 255 (8 x 255 / 15 = 136).
    {"FewBitsTop", With([](Header& h) { h.bitsStored = 4; h.highBit = 3; }), 15, 255},
    {"FewBitsMiddle", With([](Header& h) { h.bitsStored = 4; h.highBit = 3; }), 8, 136},
    {"FewBitsBottom", With([](Header& h) { h.bitsStored = 4; h.highBit = 3; }), 0, 0},
    // Centre 8, width 1 at high bit 3: window (30720, 4096) is sample 7 wide 1, a step between 7 and 8.
    {"FewBitsNarrowWindowBelow",
     With([](Header& h) { h.bitsStored = 4; h.highBit = 3; h.windowCenter = "8"; h.windowWidth = "1"; }), 7, 0},
    {"FewBitsNarrowWindowAbove",
     With([](Header& h) { h.bitsStored = 4; h.highBit = 3; h.windowCenter = "8"; h.windowWidth = "1"; }), 8, 255},
    // Signed 16-bit samples: -32768 black, 0 mid grey, 32767 white.
    {"SignedLowestIsBlack", With([](Header& h) { h.pixelRepresentation = 1; }), 0x8000, 0},
    {"SignedMinusOneBelowMiddle", With([](Header& h) { h.pixelRepresentation = 1; }), 0xFFFF, 127},
    {"SignedZeroIsMiddle", With([](Header& h) { h.pixelRepresentation = 1; }), 0, 128},
    {"SignedHighestIsWhite", With([](Header& h) { h.pixelRepresentation = 1; }), 0x7FFF, 255},
    // Signed 12 of 16 bits, centre 0 width 4096: the full window over -2048 .. 2047, sign extended or not.
    {"SignedTwelveBitsExtendedLowest",
     With([](Header& h) {
         h.bitsStored = 12; h.highBit = 11; h.pixelRepresentation = 1; h.windowCenter = "0"; h.windowWidth = "4096";
     }),
     0xF800, 0},
    {"SignedTwelveBitsPlainLowest",
     With([](Header& h) {
         h.bitsStored = 12; h.highBit = 11; h.pixelRepresentation = 1; h.windowCenter = "0"; h.windowWidth = "4096";
     }),
     0x0800, 0},
    {"SignedTwelveBitsHighest",
     With([](Header& h) {
         h.bitsStored = 12; h.highBit = 11; h.pixelRepresentation = 1; h.windowCenter = "0"; h.windowWidth = "4096";
     }),
     0x07FF, 255},
    // Signed, centre -1000 width 2000: the window covers -2000 .. 0 with -1000 at its middle.
    {"SignedNegativeCentreMiddle",
     With([](Header& h) { h.pixelRepresentation = 1; h.windowCenter = "-1000"; h.windowWidth = "2000"; }), 0xFC18, 128},
    {"SignedNegativeCentreBelow",
     With([](Header& h) { h.pixelRepresentation = 1; h.windowCenter = "-1000"; h.windowWidth = "2000"; }), 0xF82F, 0},
    {"SignedNegativeCentreAbove",
     With([](Header& h) { h.pixelRepresentation = 1; h.windowCenter = "-1000"; h.windowWidth = "2000"; }), 1, 255},
    // MONOCHROME1: the lowest value white.
    {"MonochromeOneLowestIsWhite", With([](Header& h) { h.photometric = "MONOCHROME1 "; }), 0, 255},
    {"MonochromeOneHighestIsBlack", With([](Header& h) { h.photometric = "MONOCHROME1 "; }), 0xFFFF, 0},
    {"MonochromeOneWindow",
     With([](Header& h) {
         h.photometric = "MONOCHROME1 "; h.bitsStored = 8; h.highBit = 7; h.windowCenter = "100"; h.windowWidth = "1";
     }),
     99, 255},
    {"MonochromeTwoIsNotInverted", With([](Header& h) { h.photometric = "MONOCHROME2 "; }), 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Headers, WindowTableTest, ::testing::ValuesIn(kWindowTables),
                         [](const ::testing::TestParamInfo<WindowTableRow>& info) { return info.param.name; });

// A MONOCHROME1 image whose VOI LUT comes with Presentation LUT Shape INVERSE is inverted once, not twice.
TEST(WindowTableInverseTest, MonochromeOneWithInverseShapeIsInvertedOnce)
{
    using namespace Dicom::DicomObjects;
    TestImageFile file;
    file.Build(With([](Header& h) { h.photometric = "MONOCHROME1"; h.bitsStored = 12; h.highBit = 11; }));
    CDcmObj_Item* sequence = file.Dataset().AddNew();
    sequence->Set(0x0028, 0x3010, DCMOBJ_VR_SQ, 0xFFFFFFFF, nullptr);
    CDcmObj_SqItem* item = sequence->AddSqItem();
    std::vector<unsigned> ramp;
    for (unsigned value = 0; value < 4096; ++value)
        ramp.push_back(value);
    TestSupport::AddWords(*item, 0x0028, 0x3002, {4096, 0, 12});
    TestSupport::AddWords(*item, 0x0028, 0x3006, ramp);
    TestSupport::AddText(file.Dataset(), 0x2050, 0x0020, DCMOBJ_VR_CS, "INVERSE");
    ASSERT_EQ(file.ParseImageParameters(), S_OK);
    ASSERT_EQ(file.BuildWindowLut(12, 11, 0, 0x10000), S_OK);
    EXPECT_EQ(file.GetWindowLut()[0], 255);
    EXPECT_EQ(file.GetWindowLut()[4095], 0);
}

TEST(WindowTableInverseTest, HighBitAboveFifteenIsRefused)
{
    CDicomImageFile file;
    EXPECT_EQ(file.BuildWindowLut(16, 16, 0, 0x10000), E_INVALIDARG);
}

// The shown values of samples through the default full window of 16 bits stored: v >> 8.
std::vector<BYTE> ShownSixteenBit(const std::vector<unsigned>& samples)
{
    std::vector<BYTE> shown;
    for (unsigned sample : samples)
        shown.push_back(static_cast<BYTE>(sample >> 8));
    return shown;
}

// Frames rendered from files written into a temporary folder.
class FrameRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("render_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        previousSink = PlatformSinks::SetMessageBoxSink([this](const std::string&, UINT) {
            ++messageBoxes;
            return IDOK;
        });
    }
    void TearDown() override
    {
        PlatformSinks::SetMessageBoxSink(previousSink);
        fs::remove_all(folder);
    }

    std::string PathOf(const char* name) const { return (folder / name).string(); }

    void Open(const std::string& path)
    {
        file.SetPath(path);
        file.SetName(fs::path(path).filename().string());
        ASSERT_EQ(file.Load(), S_OK);
    }

    std::vector<BYTE> Rendered(int index)
    {
        unsigned width = 0;
        unsigned height = 0;
        int stride = 0;
        BYTE* buffer = nullptr;
        unsigned frames = 0;
        if (FAILED(file.GetFrameBuffer(index, &width, &height, &stride, &buffer, &frames)))
            return {};
        return std::vector<BYTE>(buffer, buffer + static_cast<std::size_t>(height) * static_cast<unsigned>(stride));
    }

    // Writes two native 16-bit 2 x 3 frames and opens the file.
    void OpenTwoNativeFrames()
    {
        SyntheticHeader header;
        ASSERT_TRUE(TestSupport::WriteNativeImage(PathOf("native.dcm"), header,
                                                  {TestSupport::SampleBytes(kFrame0, 16),
                                                   TestSupport::SampleBytes(kFrame1, 16)}));
        Open(PathOf("native.dcm"));
    }

    const std::vector<unsigned> kFrame0{0x0000, 0x1234, 0x8000, 0xFFFF, 0x00FF, 0x0100};
    const std::vector<unsigned> kFrame1{0xFF00, 0x7F7F, 0x0001, 0x4000, 0xC000, 0x2000};
    fs::path folder;
    TestImageFile file;
    PlatformSinks::MessageBoxSink previousSink;
    int messageBoxes = 0;
};

TEST_F(FrameRenderTest, NativeFramesGiveTheirSamplesThroughTheWindow)
{
    OpenTwoNativeFrames();
    unsigned width = 0;
    unsigned height = 0;
    int stride = 0;
    BYTE* buffer = nullptr;
    unsigned frames = 0;
    ASSERT_EQ(file.GetFrameBuffer(1, &width, &height, &stride, &buffer, &frames), S_OK);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(stride, 3);
    EXPECT_EQ(frames, 2u);
    EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 6), ShownSixteenBit(kFrame1));
    EXPECT_EQ(Rendered(0), ShownSixteenBit(kFrame0));
    EXPECT_EQ(file.GetRenderedFrame(), 0);
}

TEST_F(FrameRenderTest, EightBitNativeFramesAreOneBytePerSample)
{
    SyntheticHeader header;
    header.bitsAllocated = 8;
    header.bitsStored = 8;
    const std::vector<unsigned> samples{0, 1, 100, 200, 254, 255};
    ASSERT_TRUE(TestSupport::WriteNativeImage(PathOf("eight.dcm"), header, {TestSupport::SampleBytes(samples, 8)}));
    Open(PathOf("eight.dcm"));
    EXPECT_EQ(Rendered(0), (std::vector<BYTE>{0, 1, 100, 200, 254, 255}));
}

TEST_F(FrameRenderTest, EightStoredInSixteenAllocatedAreWords)
{
    SyntheticHeader header;
    header.bitsStored = 8;
    const std::vector<unsigned> samples{0, 1, 100, 200, 254, 255};
    ASSERT_TRUE(TestSupport::WriteNativeImage(PathOf("eight16.dcm"), header, {TestSupport::SampleBytes(samples, 16)}));
    Open(PathOf("eight16.dcm"));
    EXPECT_EQ(Rendered(0), (std::vector<BYTE>{0, 1, 100, 200, 254, 255}));
}

TEST_F(FrameRenderTest, FrameTimeWrittenIsTheInterval)
{
    SyntheticHeader header;
    header.frameTime = "20";
    ASSERT_TRUE(TestSupport::WriteNativeImage(PathOf("timed.dcm"), header,
                                              {TestSupport::SampleBytes(kFrame0, 16),
                                               TestSupport::SampleBytes(kFrame1, 16)}));
    Open(PathOf("timed.dcm"));
    EXPECT_EQ(file.GetFrameTimes(), (std::vector<std::uint32_t>{0, 20}));
    double interval = 0.0;
    ASSERT_EQ(file.GetFrameInterval(&interval), S_OK);
    EXPECT_EQ(interval, 20.0);
}

TEST_F(FrameRenderTest, IndexOutsideTheFramesIsRefused)
{
    OpenTwoNativeFrames();
    EXPECT_EQ(file.RenderFrame(-1), E_INVALIDARG);
    EXPECT_EQ(file.RenderFrame(2), E_INVALIDARG);
}

TEST_F(FrameRenderTest, RenderWithoutLoadedHeaderIsRefused)
{
    TestImageFile memory;
    memory.Build(Header{});
    ASSERT_EQ(memory.ParseImageParameters(), S_OK);
    memory.MarkUnloaded();
    EXPECT_EQ(static_cast<unsigned>(memory.RenderFrame(0)), 0x80470009u);
}

TEST_F(FrameRenderTest, FileWhoseLayoutFailedIsRefused)
{
    TestImageFile memory;
    memory.Build(With([](Header& h) { h.pixelData = false; h.numberOfFrames = "3"; }));
    ASSERT_TRUE(FAILED(memory.ParseImageParameters()));
    ASSERT_EQ(memory.GetFrameCount(), 3u);
    EXPECT_EQ(static_cast<unsigned>(memory.RenderFrame(2)), 0x80470008u);
}

TEST_F(FrameRenderTest, FrameRunningPastTheEndOfTheFileIsRefusedAndTheOutputStays)
{
    SyntheticHeader header;
    ASSERT_TRUE(TestSupport::WriteNativeImage(PathOf("native.dcm"), header,
                                              {TestSupport::SampleBytes(kFrame0, 16),
                                               TestSupport::SampleBytes(kFrame1, 16)}));
    fs::resize_file(PathOf("native.dcm"), fs::file_size(PathOf("native.dcm")) - 1);
    Open(PathOf("native.dcm"));
    ASSERT_EQ(Rendered(0), ShownSixteenBit(kFrame0));
    EXPECT_EQ(file.RenderFrame(1), E_INVALIDARG);
    EXPECT_EQ(Rendered(0), ShownSixteenBit(kFrame0));
}

// A file cut short since its header was loaded is not read with that header's layout until it is loaded again.
TEST_F(FrameRenderTest, FileShrunkAfterRenderingIsRefusedUntilItIsLoadedAgain)
{
    OpenTwoNativeFrames();
    ASSERT_EQ(Rendered(0), ShownSixteenBit(kFrame0));
    fs::resize_file(PathOf("native.dcm"), fs::file_size(PathOf("native.dcm")) - 1);
    // Nor is the frame already shown handed out again through the same window, which reads nothing.
    EXPECT_EQ(file.RenderFrame(0), CDicomImageFile::kChangedOnDisk);
    file.SetWindow(0x1000, 0x1000);
    EXPECT_EQ(file.RenderFrame(0), CDicomImageFile::kChangedOnDisk);
    EXPECT_EQ(file.RenderFrame(1), CDicomImageFile::kChangedOnDisk);
    ASSERT_EQ(file.Load(), S_OK);
    EXPECT_EQ(Rendered(0), ShownSixteenBit(kFrame0));
    EXPECT_EQ(file.RenderFrame(1), E_INVALIDARG);
}

TEST_F(FrameRenderTest, WindowChangeRebuildsTheTable)
{
    OpenTwoNativeFrames();
    ASSERT_EQ(Rendered(0), ShownSixteenBit(kFrame0));
    // Window (0x8000, 0x100): everything below 0x8000 black, from 0x80FF white.
    file.SetWindow(0x8000, 0x100);
    EXPECT_EQ(Rendered(0), (std::vector<BYTE>{0, 0, 0, 255, 0, 0}));
    EXPECT_EQ(file.GetTableWindow(), (CDicomImageFile::Window{0x8000, 0x100}));
}

// JPEG lossless frames of 16 x 16 samples with a pattern that differs per frame.
std::vector<unsigned> Pattern(unsigned frame, unsigned top)
{
    std::vector<unsigned> samples;
    for (unsigned index = 0; index < 256; ++index)
        samples.push_back((index * 257 + frame * 4099) % (top + 1));
    return samples;
}

std::vector<BYTE> Encoded(const std::vector<unsigned>& samples, unsigned columns, unsigned rows, unsigned precision)
{
    return TestSupport::EncodeLosslessFrame(TestSupport::SampleBytes(samples, precision > 8 ? 16 : 8), columns, rows,
                                            precision);
}

class CompressedRenderTest : public FrameRenderTest {
protected:
    // Three 16-bit frames; the middle one is split over three fragments.
    void OpenThreeFrames()
    {
        SyntheticHeader header;
        header.rows = 16;
        header.columns = 16;
        const std::vector<BYTE> middle = Encoded(Pattern(1, 0xFFFF), 16, 16, 16);
        ASSERT_TRUE(TestSupport::WriteEncapsulatedImage(PathOf("lossless.dcm"), header,
                                                        {{Encoded(Pattern(0, 0xFFFF), 16, 16, 16)},
                                                         TestSupport::SplitIntoFragments(middle, 3),
                                                         {Encoded(Pattern(2, 0xFFFF), 16, 16, 16)}}));
        Open(PathOf("lossless.dcm"));
        ASSERT_TRUE(file.IsCompressed());
        ASSERT_EQ(file.GetFrameFragments()[1].size(), 3u);
    }
};

TEST_F(CompressedRenderTest, FramesDecodeFromOneOrSeveralFragments)
{
    OpenThreeFrames();
    for (int frame : {0, 1, 2, 1})
        EXPECT_EQ(Rendered(frame), ShownSixteenBit(Pattern(static_cast<unsigned>(frame), 0xFFFF))) << frame;
    EXPECT_EQ(messageBoxes, 0);
}

TEST_F(CompressedRenderTest, EightBitFramesDecodeToBytes)
{
    SyntheticHeader header;
    header.rows = 16;
    header.columns = 16;
    header.bitsAllocated = 8;
    header.bitsStored = 8;
    ASSERT_TRUE(TestSupport::WriteEncapsulatedImage(PathOf("eight.dcm"), header,
                                                    {{Encoded(Pattern(0, 255), 16, 16, 8)},
                                                     {Encoded(Pattern(1, 255), 16, 16, 8)}}));
    Open(PathOf("eight.dcm"));
    for (int frame : {0, 1}) {
        const std::vector<unsigned> samples = Pattern(static_cast<unsigned>(frame), 255);
        EXPECT_EQ(Rendered(frame), std::vector<BYTE>(samples.begin(), samples.end())) << frame;
    }
}

TEST_F(CompressedRenderTest, WindowChangeRendersFromTheDecodedFrame)
{
    OpenThreeFrames();
    ASSERT_FALSE(Rendered(0).empty());
    CDicomImageFile reference;
    reference.SetPath(PathOf("lossless.dcm"));
    reference.SetName("lossless.dcm");
    ASSERT_EQ(reference.Load(), S_OK);
    reference.SetWindow(0, 0x8000);
    ASSERT_EQ(reference.RenderFrame(0), S_OK);
    unsigned width = 0;
    unsigned height = 0;
    int stride = 0;
    BYTE* buffer = nullptr;
    unsigned frames = 0;
    ASSERT_EQ(reference.GetFrameBuffer(0, &width, &height, &stride, &buffer, &frames), S_OK);
    const std::vector<BYTE> expected(buffer, buffer + 256);
    reference.CloseMapping();
    // Spoil frame 0's stream on disk, with nothing but its bytes telling, as a rewrite within one tick of the file
    // system's clock leaves it: the file object takes the spoilt file for the version it loaded. A window change
    // must not decode the frame again.
    ASSERT_TRUE(TestSupport::FileRewriter::OverwriteKeepingTimes(PathOf("lossless.dcm"), file.GetFrameOffsets()[0],
                                                                 std::vector<BYTE>(file.GetFrameSizes()[0], 0)));
    file.MarkLoaded();
    file.SetWindow(0, 0x8000);
    EXPECT_EQ(Rendered(0), expected);
    EXPECT_NE(expected, ShownSixteenBit(Pattern(0, 0xFFFF)));
    EXPECT_EQ(file.GetDecodedFrame(), 0);

    // Another frame replaces the decoded one, after which frame 0 is decoded again and fails.
    ASSERT_FALSE(Rendered(2).empty());
    EXPECT_EQ(static_cast<unsigned>(file.RenderFrame(0)), 0x80470011u);
    EXPECT_EQ(file.GetRenderedFrame(), -1);
    EXPECT_EQ(file.GetDecodedFrame(), -1);
}

// A middle frame that decodes to something other than the header's frame, or whose one fragment is empty,
// rendered first (before any buffer exists) and again after a good frame filled the buffer. The file is whole:
// it does not wait to be read whole again.
struct BrokenFrameRow {
    const char* name;
    std::vector<BYTE> (*stream)();
    HRESULT result = Utility::E_FRAME_DECODING;
};

void PrintTo(const BrokenFrameRow& row, std::ostream* out)
{
    *out << row.name;
}

class BrokenFrameTest : public CompressedRenderTest, public ::testing::WithParamInterface<BrokenFrameRow> {};

TEST_P(BrokenFrameTest, IsRefusedWithoutTouchingOtherFrames)
{
    SyntheticHeader header;
    header.rows = 16;
    header.columns = 16;
    ASSERT_TRUE(TestSupport::WriteEncapsulatedImage(PathOf("broken.dcm"), header,
                                                    {{Encoded(Pattern(0, 0xFFFF), 16, 16, 16)},
                                                     {GetParam().stream()},
                                                     {Encoded(Pattern(2, 0xFFFF), 16, 16, 16)}}));
    Open(PathOf("broken.dcm"));
    EXPECT_EQ(file.RenderFrame(1), GetParam().result);
    EXPECT_FALSE(file.IsWaitingToBeWhole());
    EXPECT_EQ(Rendered(0), ShownSixteenBit(Pattern(0, 0xFFFF)));
    EXPECT_EQ(file.RenderFrame(1), GetParam().result);
    EXPECT_EQ(Rendered(2), ShownSixteenBit(Pattern(2, 0xFFFF)));
}

const BrokenFrameRow kBrokenFrames[] = {
    {"LargerThanTheHeader",
     [] {
         std::vector<unsigned> samples(32 * 32, 0x1234);
         return Encoded(samples, 32, 32, 16);
     }},
    {"FewerRowsThanTheHeader", [] { return Encoded(std::vector<unsigned>(16 * 8, 0x1234), 16, 8, 16); }},
    {"SameSamplesOtherShape", [] { return Encoded(std::vector<unsigned>(256, 0x1234), 8, 32, 16); }},
    {"EightBitStreamForSixteenBitsStored", [] { return Encoded(Pattern(1, 255), 16, 16, 8); }},
    {"NotAJpegStream", [] { return std::vector<BYTE>(200, 0x5A); }},
    {"NoBytes", [] { return std::vector<BYTE>(); }, CDicomImageFile::kEmptyFrame},
};

INSTANTIATE_TEST_SUITE_P(Streams, BrokenFrameTest, ::testing::ValuesIn(kBrokenFrames),
                         [](const ::testing::TestParamInfo<BrokenFrameRow>& info) { return info.param.name; });

// The codes of a render that could not read its frame from the file as it was loaded, after which the file waits
// to be read whole, and codes of a file that is whole.
struct ReadFailureRow {
    const char* name;
    HRESULT result;
    bool readFailure;
};

void PrintTo(const ReadFailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class ReadFailureTest : public ::testing::TestWithParam<ReadFailureRow> {};

TEST_P(ReadFailureTest, TellsAFrameThatCouldNotBeRead)
{
    EXPECT_EQ(CDicomImageFile::IsReadFailure(GetParam().result), GetParam().readFailure);
}

const ReadFailureRow kReadFailures[] = {
    {"ChangedOnDisk", CDicomImageFile::kChangedOnDisk, true},
    {"PastTheEndOfTheFile", E_INVALIDARG, true},
    {"ReadEndedEarly", Utility::E_MAPPING_FILE, true},
    {"NotOpened", Utility::E_OPENING_FILE, true},
    {"AttributesNotRead", Utility::E_FILE_SIZE, true},
    {"Rendered", S_OK, false},
    {"EmptyFrame", CDicomImageFile::kEmptyFrame, false},
    {"NotDecoded", Utility::E_FRAME_DECODING, false},
    {"NoWindowTable", Utility::E_BUILDING_LUT, false},
    {"NoFrameLayout", Utility::E_FRAME_PARAMETERS, false},
    {"NotLoaded", Utility::E_FILE_UNLOADED, false},
    {"NoOutputBuffer", E_FAIL, false},
};

INSTANTIATE_TEST_SUITE_P(Codes, ReadFailureTest, ::testing::ValuesIn(kReadFailures),
                         [](const ::testing::TestParamInfo<ReadFailureRow>& info) { return info.param.name; });

}  // namespace
