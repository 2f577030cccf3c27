// The adapter's encoding interface: round trips through the decoder at every precision, argument
// checks, remembered failures, and room for the markers of the smallest images.
#include "codec/JpegEncodeApi.h"

#include "CapturedMessages.h"
#include "support/LosslessFixtures.h"
#include "codec/CJepgEngineWr.h"
#include "codec/JpegDecodeApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using codec_test::CapturedMessages;
using codec_test::TestImage;

JpegImageInfo DescriptionOf(const TestImage& image)
{
    // The fields go in the order width, height, bits per sample, bytes per sample, row step.
    return {image.width, image.height, image.precision, image.BytesPerSample(), image.RowStep()};
}

// Encodes through InitEncodeImage and GetEncodedImage, decodes through InitDecodeImage and
// GetDecodedImage, and returns the decoded samples.
std::vector<std::uint8_t> RoundTrip(const TestImage& image)
{
    const JpegImageInfo source = DescriptionOf(image);
    int size = 0;
    // InitEncodeImage reports the stream's size, and that size determines the buffer
    // GetEncodedImage copies the stream into. The checks here are EXPECTs, so a failure still runs
    // through to the comparison.
    EXPECT_EQ(InitEncodeImage(image.bytes.data(), &source, &size), S_OK);
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(size));
    EXPECT_EQ(GetEncodedImage(stream.data()), S_OK);
    JpegImageInfo info{};
    EXPECT_EQ(InitDecodeImage(stream.data(), size, &info), S_OK);
    EXPECT_EQ(info.width, image.width);
    EXPECT_EQ(info.height, image.height);
    EXPECT_EQ(info.bitsPerSample, image.precision);
    std::vector<std::uint8_t> decoded(image.bytes.size());
    EXPECT_EQ(GetDecodedImage(decoded.data(), image.RowStep(), decoded.size()), S_OK);
    return decoded;
}

class EncodeRoundTrip : public testing::TestWithParam<int> {};

TEST_P(EncodeRoundTrip, RandomImageIsBitExact)
{
    // The odd 61 × 47 size keeps rows from falling on even boundaries; the precision doubles as
    // the fourth argument.
    const TestImage image = codec_test::RandomImage(61, 47, GetParam(), static_cast<unsigned>(GetParam()));
    EXPECT_EQ(RoundTrip(image), image.bytes);
}

TEST_P(EncodeRoundTrip, RampIsBitExact)
{
    const TestImage image = codec_test::RampImage(300, 200, GetParam());
    EXPECT_EQ(RoundTrip(image), image.bytes);
}

TEST_P(EncodeRoundTrip, ConstantImagesAtBothEndsOfTheRangeAreBitExact)
{
    // At a precision of 12, for example, largest is 4095, so the values tried are 0, 4095 and
    // 2048.
    const int largest = (1 << GetParam()) - 1;
    for (const int value : {0, largest, largest / 2 + 1}) {
        const TestImage image = codec_test::ConstantImage(33, 9, GetParam(), value);
        EXPECT_EQ(RoundTrip(image), image.bytes) << "value " << value;
    }
}

TEST_P(EncodeRoundTrip, OnePixelImageEncodes)
{
    const TestImage image = codec_test::RandomImage(1, 1, GetParam(), 99);
    EXPECT_EQ(RoundTrip(image), image.bytes);
}

// Range excludes its end, so precisions 2 through 16 are covered.
INSTANTIATE_TEST_SUITE_P(Precisions, EncodeRoundTrip, testing::Range(2, 17));

TEST(InitEncodeImage, LargeRandom16BitImageIsBitExact)
{
    const TestImage image = codec_test::RandomImage(1024, 768, 16, 1234);
    EXPECT_EQ(RoundTrip(image), image.bytes);
}

TEST(InitEncodeImage, ReadsSourceRowsAtTheirRowStep)
{
    const TestImage image = codec_test::RandomImage(10, 6, 8, 5);
    // Each 16-byte source row holds the 10 image bytes followed by 6 bytes of 0xEE. The encoder
    // has to step over that padding, because the decoded 10-byte rows must equal the unpadded
    // image.
    std::vector<std::uint8_t> padded(16 * 6, 0xEE);
    for (int y = 0; y < 6; ++y) {
        std::copy_n(image.bytes.begin() + y * 10, 10, padded.begin() + y * 16);
    }
    const JpegImageInfo source{10, 6, 8, 1, 16};
    int size = 0;
    ASSERT_EQ(InitEncodeImage(padded.data(), &source, &size), S_OK);
    std::vector<std::uint8_t> stream(static_cast<std::size_t>(size));
    ASSERT_EQ(GetEncodedImage(stream.data()), S_OK);
    JpegImageInfo info{};
    ASSERT_EQ(InitDecodeImage(stream.data(), size, &info), S_OK);
    std::vector<std::uint8_t> decoded(60);
    ASSERT_EQ(GetDecodedImage(decoded.data(), 10), S_OK);
    EXPECT_EQ(decoded, image.bytes);
}

TEST(InitEncodeImage, RefusesADescriptionWithAZeroFieldOrMissingPixels)
{
    CapturedMessages messages;
    const std::vector<std::uint8_t> pixels(64, 1);
    int size = 5;
    // Each of the five description fields is zeroed in turn; together with the null pixel pointer,
    // that makes six refusals and six warning lines.
    for (int field = 0; field < 5; ++field) {
        JpegImageInfo source{8, 8, 8, 1, 8};
        (&source.width)[field] = 0;
        EXPECT_EQ(InitEncodeImage(pixels.data(), &source, &size), E_FAIL) << "field " << field;
    }
    const JpegImageInfo source{8, 8, 8, 1, 8};
    EXPECT_EQ(InitEncodeImage(nullptr, &source, &size), E_FAIL);
    std::string expected;
    for (int i = 0; i < 6; ++i) {
        expected += "WARNING! InitEncodeImage: parameter Not Valid!\n";
    }
    EXPECT_EQ(messages.debug, expected);
    EXPECT_TRUE(messages.boxes.empty());
}

TEST(GetEncodedImage, RefusesANullDestination)
{
    CapturedMessages messages;
    EXPECT_EQ(GetEncodedImage(nullptr), E_FAIL);
    EXPECT_EQ(messages.debug, "WARNING! GetEncodedImage: parameter Not Valid!\n");
}

TEST(GetEncodedImage, AFailedEncodeLeavesNoStaleStream)
{
    // The successful encode leaves a stream behind. The failing encode with precision 17 must set
    // size to 0 and discard that stream, so GetEncodedImage fails without writing.
    const TestImage image = codec_test::RandomImage(8, 8, 8, 8);
    const JpegImageInfo good = DescriptionOf(image);
    int size = 0;
    ASSERT_EQ(InitEncodeImage(image.bytes.data(), &good, &size), S_OK);
    CapturedMessages messages;
    const JpegImageInfo tooDeep{8, 8, 17, 3, 16};
    EXPECT_EQ(InitEncodeImage(image.bytes.data(), &tooDeep, &size), E_FAIL);
    EXPECT_EQ(size, 0);
    std::vector<std::uint8_t> destination(1024, 0xA5);
    EXPECT_EQ(GetEncodedImage(destination.data()), E_FAIL);
    EXPECT_EQ(destination[0], 0xA5);
}

TEST(GetEncodedImage, APrecisionOutsideTheLosslessRangeShowsTheEncodersMessage)
{
    const std::vector<std::uint8_t> pixels(64, 1);
    CapturedMessages messages;
    // Precision 1 lies below the range 2 to 16 that round-trips above, and the encoder shows a
    // single message box with its own text.
    const JpegImageInfo oneBit{8, 8, 1, 1, 8};
    int size = 0;
    EXPECT_EQ(InitEncodeImage(pixels.data(), &oneBit, &size), E_FAIL);
    ASSERT_EQ(messages.boxes.size(), 1u);
    EXPECT_EQ(messages.boxes[0], "Error writting JPEG: wrong parameters");
    std::vector<std::uint8_t> destination(16);
    EXPECT_EQ(GetEncodedImage(destination.data()), E_FAIL);
}

TEST(SaveImageJpeg, WritesTheLosslessParametersThatEncodeToStreamSets)
{
    const TestImage image = codec_test::RandomImage(8, 8, 8, 9);
    const JpegImageInfo source = DescriptionOf(image);
    int size = 0;
    ASSERT_EQ(InitEncodeImage(image.bytes.data(), &source, &size), S_OK);
    // After an encode, the engine's parameter block holds the values the lossless path sets, and
    // EncodedSize matches the size InitEncodeImage reported.
    const JpegCodecParams& parameters = g_jpegEngine.Parameters();
    EXPECT_EQ(parameters.quality, 75);
    EXPECT_EQ(parameters.huffmanOptimize, 1);
    EXPECT_EQ(parameters.predictor, 1);
    EXPECT_EQ(parameters.process, 4);
    EXPECT_EQ(parameters.color, 1);
    EXPECT_EQ(parameters.scale, 1);
    EXPECT_EQ(g_jpegEngine.EncodedSize(), size);
}

}  // namespace
