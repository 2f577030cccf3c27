// The codec's decoder on real lossless streams: bit-exact against references decoded by an
// independent decoder (dcmdjpeg of DCMTK, stored as native pixel data in X.decoded.dcm), and the
// ISO/IEC 10918-2 compliance streams O1 and O2 at the sizes their parser listings give.
#include "codec/t81/JpegDecoder.h"

#include "support/EngineDecode.h"
#include "support/DicomPixelData.h"
#include "codec/t81/JpegCodecError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using codec_test::PixelDataOf;
using codec_test::ReadFileBytes;
using codec_test::TestDataPath;

using codec_test::DecodeWithEngine;
using codec_test::EngineDecoded;

struct ReferenceCase {
    const char* name;
    int width;
    int height;
    int precision;
};

class LosslessReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(LosslessReference, DecodesBitExactlyLikeTheIndependentDecoder)
{
    const ReferenceCase& c = GetParam();
    const std::string base = TestDataPath(std::string("jpeg-lossless/") + c.name);
    const EngineDecoded decoded = DecodeWithEngine(PixelDataOf(ReadFileBytes(base + ".dcm")));
    ASSERT_EQ(decoded.result, t81::kJpegOk) << t81::JpegErrorText(decoded.result);
    EXPECT_EQ(decoded.process, 4);
    EXPECT_EQ(decoded.width, c.width);
    EXPECT_EQ(decoded.height, c.height);
    EXPECT_EQ(decoded.precision, c.precision);
    EXPECT_EQ(decoded.channels, 1);
    const std::vector<std::uint8_t> reference = PixelDataOf(ReadFileBytes(base + ".decoded.dcm"));
    ASSERT_EQ(decoded.samples.size(), reference.size());
    std::size_t firstDifference = 0;
    while (firstDifference < reference.size() && decoded.samples[firstDifference] == reference[firstDifference]) {
        ++firstDifference;
    }
    EXPECT_EQ(firstDifference, reference.size()) << "first differing byte";
}

// Sizes and precisions from the files' Rows, Columns and Bits Stored.
INSTANTIATE_TEST_SUITE_P(
    TestFiles, LosslessReference,
    testing::Values(ReferenceCase{"JPEG-LL", 256, 1024, 16},
                    ReferenceCase{"JPEGLosslessP14SV1_1s_1f_u_08_08", 1024, 768, 8},
                    ReferenceCase{"JPEGLosslessP14SV1_1s_1f_u_16_16", 800, 535, 16},
                    ReferenceCase{"JPEGLossless_1s_1f_u_16_12", 1024, 1024, 12}),
    [](const testing::TestParamInfo<ReferenceCase>& info) {
        std::string name = info.param.name;
        for (char& character : name) {
            if (character == '-') {
                character = '_';
            }
        }
        return name;
    });

class ComplianceStream : public testing::TestWithParam<const char*> {};

// O1.TXT and O2.TXT: SOF3 with X=255, Y=257, Nf=4, sampling 1x1, 1x2, 3x1, 1x4; restart intervals.
TEST_P(ComplianceStream, DecodesAtTheListedSize)
{
    const EngineDecoded decoded = DecodeWithEngine(ReadFileBytes(TestDataPath(std::string("jpeg-lossless/") + GetParam())));
    ASSERT_EQ(decoded.result, t81::kJpegOk) << t81::JpegErrorText(decoded.result);
    EXPECT_EQ(decoded.width, 255);
    EXPECT_EQ(decoded.height, 257);
    EXPECT_EQ(decoded.channels, 4);
}

INSTANTIATE_TEST_SUITE_P(TestFiles, ComplianceStream, testing::Values("O1.JPG", "O2.JPG"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, 2);
                         });

}  // namespace
