// The codec's decoder on 12-bit DCT streams (extended and progressive processes): every sample
// within 1 of dcmdjpeg (DCMTK's 12-bit IJG decoder, islow IDCT), on the shared test files and on
// the small streams in dct12/ that tools/make_dct12_streams.py made with dcmcjpeg, pvrg-jpeg and
// its own progressive writer.
#include "codec/t81/JpegDecoder.h"

#include "support/EngineDecode.h"
#include "support/DicomPixelData.h"
#include "codec/t81/JpegCodecError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using codec_test::PixelDataOf;
using codec_test::ReadFileBytes;
using codec_test::TestDataPath;

using codec_test::DecodeWithEngine;
using codec_test::EngineDecoded;

std::vector<std::uint16_t> NativeSamples(const std::string& path)
{
    const std::vector<std::uint8_t> bytes = PixelDataOf(ReadFileBytes(path));
    std::vector<std::uint16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    return samples;
}

int MaxDifference(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b)
{
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        largest = std::max(largest, std::abs(a[i] - b[i]));
    }
    return largest;
}

std::string StreamPath(const std::string& name)
{
    return std::string(VELTRASCOPE_DCT12_STREAMS) + "/" + name;
}

struct ReferenceCase {
    const char* name;
    std::string stream;     // DICOM file with the JPEG stream
    std::string reference;  // dcmdjpeg's decoding of it, native pixel data
    int process;
    int width;
    int height;
    int channels;
};

class DctReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(DctReference, DecodesWithinOneOfDcmdjpeg)
{
    const ReferenceCase& c = GetParam();
    const EngineDecoded decoded = DecodeWithEngine(PixelDataOf(ReadFileBytes(c.stream)), {16, false});
    ASSERT_EQ(decoded.result, t81::kJpegOk) << t81::JpegErrorText(decoded.result);
    EXPECT_EQ(decoded.process, c.process);
    EXPECT_EQ(decoded.precision, 12);
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.channels, c.channels);
    const std::vector<std::uint16_t> reference = NativeSamples(c.reference);
    const std::vector<std::uint16_t> samples = decoded.Samples16();
    ASSERT_EQ(samples.size(), reference.size());
    EXPECT_LE(MaxDifference(samples, reference), 1);
}

// Sizes from the files' Rows, Columns and Samples per Pixel; the processes from their SOF markers.
// The shared files' references are decoded by dcmdjpeg at build time (tests/codec/CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(
    Streams, DctReference,
    testing::Values(
        ReferenceCase{"JPGExtended", TestDataPath("jpeg-lossy/JPGExtended.dcm"),
                      std::string(VELTRASCOPE_DCT12_REFERENCES) + "/JPGExtended.decoded.dcm", 2, 256, 1024, 1},
        // Its sequential scan says Se = 0; the IJG decoders ignore Ss and Se of sequential scans.
        ReferenceCase{"JPEG_lossy", TestDataPath("jpeg-lossy/JPEG-lossy.dcm"),
                      std::string(VELTRASCOPE_DCT12_REFERENCES) + "/JPEG-lossy.decoded.dcm", 2, 256, 1024, 1},
        ReferenceCase{"ExtendedGrey", StreamPath("extended-grey.dcm"), StreamPath("extended-grey.decoded.dcm"), 2, 61, 45, 1},
        ReferenceCase{"SpectralSelectionGrey", StreamPath("selection-grey.dcm"), StreamPath("selection-grey.decoded.dcm"), 3, 61, 45, 1},
        ReferenceCase{"ProgressiveGrey", StreamPath("progressive-grey.dcm"), StreamPath("progressive-grey.decoded.dcm"), 3, 61, 45, 1},
        ReferenceCase{"ExtendedYbr422", StreamPath("extended-ybr422.dcm"), StreamPath("extended-ybr422.decoded.dcm"), 2, 53, 37, 3},
        ReferenceCase{"ExtendedYbr444", StreamPath("extended-ybr444.dcm"), StreamPath("extended-ybr444.decoded.dcm"), 2, 53, 37, 3},
        ReferenceCase{"ProgressiveYbr422", StreamPath("progressive-ybr422.dcm"), StreamPath("progressive-ybr422.decoded.dcm"), 3, 53, 37, 3},
        ReferenceCase{"RestartsGrey", StreamPath("restarts-grey.dcm"), StreamPath("restarts-grey.decoded.dcm"), 2, 61, 45, 1},
        ReferenceCase{"Restarts420", StreamPath("restarts-420.dcm"), StreamPath("restarts-420.decoded.dcm"), 2, 53, 37, 3},
        // Progressive with restart intervals (DC successive approximation, spectral bands with
        // end-of-band runs) and a 16-bit quantisation table, written by the tool itself.
        ReferenceCase{"ProgressiveRestartsGrey", StreamPath("progressive-restarts-grey.dcm"),
                      StreamPath("progressive-restarts-grey.decoded.dcm"), 3, 61, 45, 1},
        ReferenceCase{"ProgressiveRestartsYbr444", StreamPath("progressive-restarts-ybr444.dcm"),
                      StreamPath("progressive-restarts-ybr444.decoded.dcm"), 3, 53, 37, 3},
        // Four components sampled 2x2, 1x2, 2x1 and 1x1, one scan each.
        ReferenceCase{"RestartsFourComponents", StreamPath("restarts-4comp.dcm"), StreamPath("restarts-4comp.decoded.dcm"), 2, 45, 29, 4}),
    [](const testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

class DctColourReference : public testing::TestWithParam<const char*> {};

// RGB from YCbCr: the components are each within 1 of dcmdjpeg's, and the conversion scales a
// chroma difference by up to 1.772 (T.871), so RGB samples are within 1 + 1.772 rounded up.
TEST_P(DctColourReference, ConvertsToRgbWithinThreeOfDcmdjpeg)
{
    const std::string name = GetParam();
    const EngineDecoded decoded = DecodeWithEngine(PixelDataOf(ReadFileBytes(StreamPath(name + ".dcm"))), {16, true});
    ASSERT_EQ(decoded.result, t81::kJpegOk) << t81::JpegErrorText(decoded.result);
    const std::vector<std::uint16_t> reference = NativeSamples(StreamPath(name + ".rgb.dcm"));
    const std::vector<std::uint16_t> samples = decoded.Samples16();
    ASSERT_EQ(samples.size(), reference.size());
    EXPECT_LE(MaxDifference(samples, reference), 3);
}

INSTANTIATE_TEST_SUITE_P(Streams, DctColourReference,
                         testing::Values("extended-ybr422", "extended-ybr444", "progressive-ybr422", "restarts-420",
                                         "progressive-restarts-ybr444"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& character : name) {
                                 if (character == '-') {
                                     character = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
