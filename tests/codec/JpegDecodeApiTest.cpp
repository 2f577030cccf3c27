// The adapter's decoding interface: image descriptions, copies into callers' buffers, messages
// and failures, and the faults it mends (stale images, short buffers, colour images cut short).
#include "codec/JpegDecodeApi.h"

#include "CapturedMessages.h"
#include "support/DicomPixelData.h"
#include "support/LosslessFixtures.h"
#include "codec/CJepgEngineWr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using codec_test::CapturedMessages;
using codec_test::EncodeLossless;
using codec_test::RandomImage;
using codec_test::TestImage;

constexpr std::uint8_t kGuard = 0xA5;

// The DICOM file's pixel data is the compressed stream, so the header is stripped here and only
// the encapsulated JPEG bytes reach the decoder.
std::vector<std::uint8_t> LossyFragment(const char* file)
{
    return codec_test::PixelDataOf(codec_test::ReadFileBytes(codec_test::TestDataPath(std::string("jpeg-lossy/") + file)));
}

// Files in the lossless folder are bare JPEG streams and go to the decoder exactly as read.
std::vector<std::uint8_t> LosslessFile(const char* file)
{
    return codec_test::ReadFileBytes(codec_test::TestDataPath(std::string("jpeg-lossless/") + file));
}

HRESULT Decode(const std::vector<std::uint8_t>& stream, JpegImageInfo& info)
{
    return InitDecodeImage(stream.data(), static_cast<int>(stream.size()), &info);
}

// Keeps the first half, rounded down, so the stream ends partway through its data and the decoder
// must report an error.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> stream)
{
    stream.resize(stream.size() / 2);
    return stream;
}

// The 12-bit extended (SOF1) grey frame of the shared test file: 256 x 1024 (its Columns and Rows).
TEST(InitDecodeImage, Describes12BitDctFrame)
{
    // The 12-bit frame takes two bytes per sample, so the row step is 256 × 2 = 512, and the
    // largest allowed value is 2^12 − 1 = 4095.
    CapturedMessages messages;
    JpegImageInfo info{};
    ASSERT_EQ(Decode(LossyFragment("JPGExtended.dcm"), info), S_OK);
    EXPECT_EQ(info.width, 256);
    EXPECT_EQ(info.height, 1024);
    EXPECT_EQ(info.bitsPerSample, 12);
    EXPECT_EQ(info.bytesPerSample, 2);
    EXPECT_EQ(info.rowStep, 512);
    std::vector<std::uint16_t> samples(256 * 1024);
    // The 16-bit vector is handed over as bytes; the 512-byte row length matches the frame's own
    // step, so rows are copied without padding or cuts.
    ASSERT_EQ(GetDecodedImage(reinterpret_cast<std::uint8_t*>(samples.data()), 512), S_OK);
    EXPECT_LE(*std::max_element(samples.begin(), samples.end()), 4095) << "samples keep their 12-bit value";
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(InitDecodeImage, Describes12BitGreyFrame)
{
    const TestImage image = RandomImage(256, 128, 12, 1);
    CapturedMessages messages;
    JpegImageInfo info{};
    ASSERT_EQ(Decode(EncodeLossless(image), info), S_OK);
    EXPECT_EQ(info.width, 256);
    EXPECT_EQ(info.height, 128);
    EXPECT_EQ(info.bitsPerSample, 12);
    EXPECT_EQ(info.bytesPerSample, 2);
    EXPECT_EQ(info.rowStep, 512);
    // The image is 512 × 128 = 65536 bytes, and 16 guard bytes follow it.
    std::vector<std::uint8_t> buffer(65536 + 16, kGuard);
    ASSERT_EQ(GetDecodedImage(buffer.data(), 512), S_OK);
    EXPECT_TRUE(std::equal(image.bytes.begin(), image.bytes.end(), buffer.begin()));
    EXPECT_EQ(buffer[65536], kGuard) << "nothing is written past rowLength x height";
    EXPECT_TRUE(messages.boxes.empty());
}

// At 8 bits each sample is one byte, so the row step equals the width of 100.
TEST(InitDecodeImage, Describes8BitGreyFrame)
{
    JpegImageInfo info{};
    ASSERT_EQ(Decode(EncodeLossless(RandomImage(100, 10, 8, 2)), info), S_OK);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 10);
    EXPECT_EQ(info.bitsPerSample, 8);
    EXPECT_EQ(info.bytesPerSample, 1);
    EXPECT_EQ(info.rowStep, 100);
}

TEST(InitDecodeImage, StoresCommentProcessColourAndSamplingInTheParameterBlock)
{
    JpegImageInfo info{};
    ASSERT_EQ(Decode(LosslessFile("O1.JPG"), info), S_OK);
    // The decoder leaves the stream's comment, process, colour and sampling in the engine's
    // parameter block; the expected comment length of 128 is below the 290 bytes of the file's
    // comment, so only its first 128 bytes are kept.
    const JpegCodecParams& parameters = g_jpegEngine.Parameters();
    // O1.TXT: a 290-byte comment, SOF3, four components sampled 1x1, 1x2, 3x1, 1x4.
    EXPECT_EQ(parameters.commentLength, 128);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(parameters.comment), 30), "Compressed test data stream O1");
    EXPECT_EQ(parameters.process, 4);
    EXPECT_EQ(parameters.color, 5);
    EXPECT_EQ(parameters.sampling, 3);
    EXPECT_EQ(info.rowStep, 255 * 4);
}

// Four bad calls: a zero size, a null stream, a negative size and a null info pointer. Each one
// writes one warning line to the debugger output and shows no message box.
TEST(InitDecodeImage, RefusesMissingArgumentsWithAWarningAndNoMessageBox)
{
    CapturedMessages messages;
    const std::vector<std::uint8_t> stream = EncodeLossless(RandomImage(4, 4, 8, 3));
    JpegImageInfo info{};
    EXPECT_EQ(InitDecodeImage(stream.data(), 0, &info), E_FAIL);
    EXPECT_EQ(InitDecodeImage(nullptr, 10, &info), E_FAIL);
    EXPECT_EQ(InitDecodeImage(stream.data(), -5, &info), E_FAIL);
    EXPECT_EQ(InitDecodeImage(stream.data(), static_cast<int>(stream.size()), nullptr), E_FAIL);
    EXPECT_TRUE(messages.boxes.empty());
    std::string expected;
    for (int i = 0; i < 4; ++i) {
        expected += "WARNING! InitDecodeImage: parameter Not Valid!\n";
    }
    EXPECT_EQ(messages.debug, expected);
}

TEST(InitDecodeImage, TruncatedStreamShowsOneMessageAndLeavesNoImage)
{
    const std::vector<std::uint8_t> stream = EncodeLossless(RandomImage(64, 64, 12, 4));
    JpegImageInfo info{};
    // The first decode has to succeed, so that an image exists for the failed decode to discard.
    ASSERT_EQ(Decode(stream, info), S_OK);
    CapturedMessages messages;
    const std::vector<std::uint8_t> truncated(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(stream.size() / 2));
    // Every field is set to 7 so that any write made by the failed decode would show.
    info = JpegImageInfo{7, 7, 7, 7, 7};
    EXPECT_EQ(Decode(truncated, info), E_FAIL);
    EXPECT_EQ(info.width, 7) << "info is written only on success";
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0], "Error when decoding JPEG data - bad segment data");
    // 64 × 64 samples at two bytes each give 8192 bytes, at a row length of 64 × 2 = 128.
    std::vector<std::uint8_t> buffer(64 * 64 * 2, kGuard);
    EXPECT_EQ(GetDecodedImage(buffer.data(), 128), E_FAIL) << "no stale image from the earlier decode";
    EXPECT_EQ(buffer[0], kGuard);
    EXPECT_EQ(GetDecodedImageSize(128), 0);
}

// The name becomes the test's suffix, and the message is the text expected after the fixed "Error
// when decoding JPEG data - " prefix.
struct RefusedStream {
    const char* name;
    std::vector<std::uint8_t> stream;
    const char* message;
};

class InitDecodeImageRefuses : public testing::TestWithParam<RefusedStream> {};

TEST_P(InitDecodeImageRefuses, WithTheCodecsErrorText)
{
    CapturedMessages messages;
    JpegImageInfo info{};
    EXPECT_EQ(Decode(GetParam().stream, info), E_FAIL);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0], std::string("Error when decoding JPEG data - ") + GetParam().message);
}

std::vector<std::uint8_t> WithFrameMarker(std::uint8_t marker)
{
    std::vector<std::uint8_t> stream = EncodeLossless(RandomImage(8, 8, 8, 5));
    // Offset 2 holds the 0xFF of the frame marker, so writing offset 3 turns it into a different
    // SOF type while leaving the frame segment as it was.
    stream[3] = marker;  // SOF3 follows SOI directly in the encoder's streams
    return stream;
}

// Y and X are big-endian 16-bit fields, so height goes into bytes 7–8 and width into 9–10.
std::vector<std::uint8_t> WithSize(int width, int height)
{
    std::vector<std::uint8_t> stream = EncodeLossless(RandomImage(8, 8, 8, 6));
    // SOF3 at offset 2: marker, Lf, P, then Y and X (T.81 B.2.2).
    stream[7] = static_cast<std::uint8_t>(height >> 8);
    stream[8] = static_cast<std::uint8_t>(height);
    stream[9] = static_cast<std::uint8_t>(width >> 8);
    stream[10] = static_cast<std::uint8_t>(width);
    return stream;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, InitDecodeImageRefuses,
    testing::Values(
        RefusedStream{"Hierarchical", WithFrameMarker(0xC5), "requested feature is not implemented"},
        RefusedStream{"ArithmeticLossless", WithFrameMarker(0xCB), "requested feature is not implemented"},
        RefusedStream{"ArithmeticSequential", WithFrameMarker(0xC9), "requested feature is not implemented"},
        RefusedStream{"Truncated12BitDct", Truncated(LossyFragment("JPGExtended.dcm")), "bad segment data"},
        RefusedStream{"MorePixelsThanTheDataHolds", WithSize(65535, 65535), "bad frame segment"},
        RefusedStream{"NotAJpegStream", std::vector<std::uint8_t>{'D', 'I', 'C', 'M'}, "bad segment data"}),
    [](const testing::TestParamInfo<RefusedStream>& info) { return std::string(info.param.name); });

// Before each test the fixture decodes one 256 × 128 12-bit image, whose rows are 256 × 2 = 512
// bytes long; ImageRow points at a row of the expected bytes.
class GetDecodedImageRows : public testing::Test {
protected:
    void SetUp() override
    {
        JpegImageInfo info{};
        ASSERT_EQ(Decode(EncodeLossless(m_image), info), S_OK);
    }

    const std::uint8_t* ImageRow(int y) const { return m_image.bytes.data() + y * 512; }

    TestImage m_image = RandomImage(256, 128, 12, 7);
};

// With 600-byte destination rows, each row gets the 512 image bytes followed by 600 − 512 = 88
// zero bytes, so the guard byte must be gone from every padding position.
TEST_F(GetDecodedImageRows, LongerRowLengthPadsEachRowWithZeros)
{
    std::vector<std::uint8_t> buffer(600 * 128, kGuard);
    ASSERT_EQ(GetDecodedImage(buffer.data(), 600), S_OK);
    for (int y = 0; y < 128; ++y) {
        const std::uint8_t* row = buffer.data() + y * 600;
        ASSERT_EQ(std::memcmp(row, ImageRow(y), 512), 0) << "row " << y;
        EXPECT_EQ(std::count(row + 512, row + 600, 0), 88) << "row " << y;
    }
}

// A 256-byte row length keeps only the first 256 of each row's 512 bytes, so 256 × 128 = 32768
// bytes are written and the one guard byte after them stays.
TEST_F(GetDecodedImageRows, ShorterRowLengthCutsEachRow)
{
    std::vector<std::uint8_t> buffer(256 * 128 + 1, kGuard);
    ASSERT_EQ(GetDecodedImage(buffer.data(), 256), S_OK);
    for (int y = 0; y < 128; ++y) {
        ASSERT_EQ(std::memcmp(buffer.data() + y * 256, ImageRow(y), 256), 0) << "row " << y;
    }
    EXPECT_EQ(buffer.back(), kGuard);
}

TEST_F(GetDecodedImageRows, CallersCanAskTheSizeAndAreRefusedAShortBuffer)
{
    CapturedMessages messages;
    // The size is the row length times the height: 600 × 128 = 76800.
    EXPECT_EQ(GetDecodedImageSize(600), 600 * 128);
    std::vector<std::uint8_t> buffer(600 * 128 - 1, kGuard);
    // The third argument is the destination's size; a buffer one byte short is refused before
    // anything is written, and one extra byte makes it large enough.
    EXPECT_EQ(GetDecodedImage(buffer.data(), 600, buffer.size()), E_FAIL);
    EXPECT_EQ(buffer[0], kGuard);
    buffer.push_back(kGuard);
    EXPECT_EQ(GetDecodedImage(buffer.data(), 600, buffer.size()), S_OK);
}

// Each of the three bad calls adds one warning line, and the buffer is left alone.
TEST_F(GetDecodedImageRows, RefusesANullDestinationOrARowLengthBelowOne)
{
    CapturedMessages messages;
    std::vector<std::uint8_t> buffer(16, kGuard);
    EXPECT_EQ(GetDecodedImage(nullptr, 512), E_FAIL);
    EXPECT_EQ(GetDecodedImage(buffer.data(), 0), E_FAIL);
    EXPECT_EQ(GetDecodedImage(buffer.data(), -512), E_FAIL);
    EXPECT_EQ(messages.debug,
              "WARNING! GetDecodedImage:parameter Not Valid!\nWARNING! GetDecodedImage:parameter Not Valid!\n"
              "WARNING! GetDecodedImage:parameter Not Valid!\n");
    EXPECT_EQ(buffer[0], kGuard);
}

// The stream is read in place while InitDecodeImage runs and never after: overwriting it before
// GetDecodedImage changes nothing.
TEST(GetDecodedImage, CopiesTheImageEvenAfterTheCallersStreamIsOverwritten)
{
    const TestImage image = RandomImage(64, 32, 16, 11);
    std::vector<std::uint8_t> stream = EncodeLossless(image);
    JpegImageInfo info{};
    ASSERT_EQ(Decode(stream, info), S_OK);
    // Each stream byte is overwritten, so a copy still read from the stream would no longer match
    // the image.
    std::fill(stream.begin(), stream.end(), 0xFF);
    std::vector<std::uint8_t> buffer(image.bytes.size(), kGuard);
    ASSERT_EQ(GetDecodedImage(buffer.data(), image.RowStep()), S_OK);
    EXPECT_EQ(buffer, image.bytes);
}

// Frames of changing sizes and precisions one after another, as a viewer steps through files: the
// engine's image block is used again when large enough, and every frame comes out whole.
TEST(GetDecodedImage, FramesOfChangingSizesDecodeWhole)
{
    // Sizes and precisions change from frame to frame, with small frames after larger ones and a
    // last frame of odd width 17. The extra guard byte after each frame shows that no copy runs
    // past rowStep × height.
    const TestImage frames[] = {RandomImage(96, 64, 16, 21), RandomImage(40, 30, 8, 22), RandomImage(96, 64, 12, 23),
                                RandomImage(128, 80, 16, 24), RandomImage(17, 9, 8, 25)};
    for (const TestImage& frame : frames) {
        JpegImageInfo info{};
        ASSERT_EQ(Decode(EncodeLossless(frame), info), S_OK);
        ASSERT_EQ(info.width, frame.width);
        ASSERT_EQ(info.rowStep, frame.RowStep());
        std::vector<std::uint8_t> buffer(frame.bytes.size() + 1, kGuard);
        ASSERT_EQ(GetDecodedImage(buffer.data(), frame.RowStep(), buffer.size()), S_OK);
        EXPECT_TRUE(std::equal(frame.bytes.begin(), frame.bytes.end(), buffer.begin())) << frame.width << " x " << frame.height;
        EXPECT_EQ(buffer.back(), kGuard);
    }
}

// SC_rgb_jpeg_dcmtk: a 100 x 100 baseline RGB test pattern of ten colour bands, 10 rows each,
// from red down to white; libjpeg-turbo's rounding leaves values within a few steps of the bands.
TEST(GetDecodedImage, CopiesTheWholeColourImage)
{
    JpegImageInfo info{};
    ASSERT_EQ(Decode(LossyFragment("SC_rgb_jpeg_dcmtk.dcm"), info), S_OK);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 100);
    // Three 8-bit samples per pixel make the row step 100 × 3 = 300, so pixel (x, y) starts at y ×
    // 300 + x × 3.
    EXPECT_EQ(info.rowStep, 300);
    std::vector<std::uint8_t> buffer(300 * 100 + 1, kGuard);
    ASSERT_EQ(GetDecodedImage(buffer.data(), 300), S_OK);
    // The tolerance of ±6 covers the lossy rounding around the band values.
    const auto near = [](int value, int expected) { return value >= expected - 6 && value <= expected + 6; };
    const std::uint8_t* red = buffer.data() + 5 * 300 + 50 * 3;
    EXPECT_TRUE(near(red[0], 255) && near(red[1], 0) && near(red[2], 0));
    // Row 45 falls in the fifth band, rows 40 to 49.
    const std::uint8_t* blue = buffer.data() + 45 * 300 + 50 * 3;
    EXPECT_TRUE(near(blue[0], 0) && near(blue[1], 0) && near(blue[2], 255));
    const std::uint8_t* white = buffer.data() + 99 * 300 + 99 * 3;
    EXPECT_TRUE(near(white[0], 255) && near(white[1], 255) && near(white[2], 255)) << "the last row is copied too";
    EXPECT_EQ(buffer.back(), kGuard);
}

TEST(GetDecodedImage, HalfSizeDecodeOfABaselineFrame)
{
    JpegCodecParams& parameters = g_jpegEngine.Parameters();
    // A scale of 2 halves each side: 100 → 50, and the row step becomes 50 × 3 = 150.
    parameters.scale = 2;
    JpegImageInfo info{};
    const HRESULT result = Decode(LossyFragment("SC_rgb_jpeg_dcmtk.dcm"), info);
    // The global engine's scale is reset before the assert, because a failing ASSERT returns early
    // and would otherwise carry the scale into later tests.
    parameters.scale = 0;
    ASSERT_EQ(result, S_OK);
    EXPECT_EQ(info.width, 50);
    EXPECT_EQ(info.height, 50);
    EXPECT_EQ(info.rowStep, 150);
}

}  // namespace
