// The lossy JPEG file writer and reader: argument ranges, row lengths, round trips and corrupt
// files that fail with E_FAIL instead of ending the process.
#include "codec/JpegLossyFile.h"

#include "CapturedMessages.h"
#include "codec/CJpegLossyDecoder.h"
#include "codec/CJpegLossyEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using codec_test::CapturedMessages;

class JpegLossyFile : public testing::Test {
protected:
    // Each test gets a new temporary folder, and resetting the optional in TearDown removes it
    // again.
    void SetUp() override
    {
        m_own.emplace("veltrascope-lossy-");
        m_folder = m_own->Path();
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override { m_own.reset(); }

    std::string PathOf(const char* name) const { return (m_folder / name).string(); }

    // Each sample equals its pixel's column: i / components gives the pixel index and % width
    // gives x. With width 120, byte 121 of a grey image is column 1, and all components of a pixel
    // share one value.
    static std::vector<BYTE> Gradient(unsigned width, unsigned height, unsigned components)
    {
        std::vector<BYTE> pixels(static_cast<std::size_t>(width) * height * components);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<BYTE>((i / components) % width);
        }
        return pixels;
    }

    std::filesystem::path m_folder;

private:
    std::optional<TestSupport::TemporaryFolder> m_own;
};

struct Decoded {
    HRESULT result = 0;
    std::unique_ptr<BYTE[]> buffer;
    unsigned width = 0;
    unsigned height = 0;
    unsigned components = 0;
    unsigned rowLength = 0;
};

Decoded DecodeFile(const std::string& path, unsigned alignment)
{
    Decoded decoded;
    // The buffer starts as the non-null value 1, so a test can see whether the decoder set it to
    // null on failure.
    BYTE* buffer = reinterpret_cast<BYTE*>(1);
    decoded.result = JpegLossyDecodeFile(path.c_str(), alignment, &buffer, &decoded.width, &decoded.height,
                                         &decoded.components, &decoded.rowLength);
    decoded.buffer.reset(buffer);
    return decoded;
}

TEST_F(JpegLossyFile, GreyImageRoundTripsWithinTheLossyError)
{
    const std::vector<BYTE> pixels = Gradient(120, 110, 1);
    // At quality 95 the gradient has to come back within 8 levels per sample.
    ASSERT_EQ(JpegLossyEncodeFileQuality(pixels.data(), 1, 120, 110, 120, PathOf("grey.jpg").c_str(), 95), S_OK);
    const Decoded decoded = DecodeFile(PathOf("grey.jpg"), 1);
    ASSERT_EQ(decoded.result, S_OK);
    EXPECT_EQ(decoded.width, 120u);
    EXPECT_EQ(decoded.height, 110u);
    EXPECT_EQ(decoded.components, 1u);
    EXPECT_EQ(decoded.rowLength, 120u);
    int worst = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int{decoded.buffer[i]} - int{pixels[i]}));
    }
    EXPECT_LE(worst, 8);
}

TEST_F(JpegLossyFile, RowLengthIsRoundedUpToTheAlignment)
{
    const std::vector<BYTE> pixels = Gradient(101, 100, 1);
    ASSERT_EQ(JpegLossyEncodeFile(pixels.data(), 1, 101, 100, 101, PathOf("odd.jpg").c_str()), S_OK);
    // A 101-byte row rounded up to a multiple of 4 gives 104; a 303-byte RGB row rounded up to a
    // multiple of 8 gives 304.
    EXPECT_EQ(DecodeFile(PathOf("odd.jpg"), 4).rowLength, 104u);
    const std::vector<BYTE> rgb = Gradient(101, 100, 3);
    ASSERT_EQ(JpegLossyEncodeFile(rgb.data(), 3, 101, 100, 303, PathOf("rgb.jpg").c_str()), S_OK);
    const Decoded decoded = DecodeFile(PathOf("rgb.jpg"), 8);
    EXPECT_EQ(decoded.components, 3u);
    EXPECT_EQ(decoded.rowLength, 304u);
}

struct EncodeArguments {
    const char* name;
    int components;
    unsigned width;
    unsigned height;
    unsigned stride;
};

class JpegLossyEncodeRefuses : public JpegLossyFile, public testing::WithParamInterface<EncodeArguments> {};

TEST_P(JpegLossyEncodeRefuses, WithInvalidArg)
{
    const EncodeArguments& a = GetParam();
    // The zeroed pixel buffer is big enough for every case, including 20001 × 3 bytes per row, so
    // only the argument checks can reject a call.
    const std::vector<BYTE> pixels(static_cast<std::size_t>(20001) * 3 * 2);
    EXPECT_EQ(JpegLossyEncodeFile(pixels.data(), a.components, a.width, a.height, a.stride, PathOf("x.jpg").c_str()),
              E_INVALIDARG);
    // A refused call must not create the output file.
    EXPECT_FALSE(std::filesystem::exists(PathOf("x.jpg")));
}

INSTANTIATE_TEST_SUITE_P(Arguments, JpegLossyEncodeRefuses,
                         testing::Values(EncodeArguments{"Width99", 1, 99, 100, 99},
                                         EncodeArguments{"Width20001", 1, 20001, 100, 20001},
                                         EncodeArguments{"Height99", 1, 100, 99, 100},
                                         EncodeArguments{"TwoComponents", 2, 100, 100, 200},
                                         EncodeArguments{"StrideBelowRow", 3, 100, 100, 299}),
                         [](const testing::TestParamInfo<EncodeArguments>& info) { return std::string(info.param.name); });

// The nonexistent folder gives E_FAIL rather than E_INVALIDARG: the arguments are valid, but the
// file can't be written.
TEST_F(JpegLossyFile, EncodeRefusesNullPixelsAndNames)
{
    const std::vector<BYTE> pixels = Gradient(100, 100, 1);
    EXPECT_EQ(JpegLossyEncodeFile(nullptr, 1, 100, 100, 100, PathOf("x.jpg").c_str()), E_INVALIDARG);
    EXPECT_EQ(JpegLossyEncodeFile(pixels.data(), 1, 100, 100, 100, nullptr), E_INVALIDARG);
    EXPECT_EQ(JpegLossyEncodeFile(pixels.data(), 1, 100, 100, 100, PathOf("missing/x.jpg").c_str()), E_FAIL);
}

TEST_F(JpegLossyFile, QualityOutsideOneToHundredIsIgnored)
{
    CJpegLossyEncoder encoder;
    EXPECT_EQ(encoder.SetQuality(0), 0);
    EXPECT_EQ(encoder.SetQuality(101), 101);
    EXPECT_EQ(encoder.SetQuality(50), 50);
}

TEST_F(JpegLossyFile, DecodeRefusesImagesBelow100Pixels)
{
    // A 50 x 50 file, cut out of a valid 100 x 100 one by rewriting its SOF0 size fields.
    const std::vector<BYTE> pixels = Gradient(100, 100, 1);
    ASSERT_EQ(JpegLossyEncodeFile(pixels.data(), 1, 100, 100, 100, PathOf("big.jpg").c_str()), S_OK);
    std::ifstream in(PathOf("big.jpg"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The scan stops at the first FF C0 pair, which in this file is the SOF0 segment, and leaves
    // room for the bytes at i + 8.
    for (std::size_t i = 0; i + 9 < bytes.size(); ++i) {
        if (static_cast<BYTE>(bytes[i]) == 0xFF && static_cast<BYTE>(bytes[i + 1]) == 0xC0) {
            bytes[i + 6] = 50;  // Y low byte
            bytes[i + 8] = 50;  // X low byte
            break;
        }
    }
    std::ofstream(PathOf("small.jpg"), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const Decoded decoded = DecodeFile(PathOf("small.jpg"), 1);
    EXPECT_EQ(decoded.result, E_FAIL);
    // The width is still reported as 50 while the result is E_FAIL and the buffer comes back null.
    EXPECT_EQ(decoded.width, 50u);
    EXPECT_EQ(decoded.buffer, nullptr);
}

TEST_F(JpegLossyFile, CorruptFileFailsWithTheLibrarysMessageInsteadOfEndingTheProcess)
{
    const std::vector<BYTE> pixels = Gradient(128, 128, 1);
    ASSERT_EQ(JpegLossyEncodeFile(pixels.data(), 1, 128, 128, 128, PathOf("whole.jpg").c_str()), S_OK);
    // Cutting the file to half its size ends it partway through, so the library's error has to
    // come back as E_FAIL with one message box, and the test process keeps running.
    std::filesystem::resize_file(PathOf("whole.jpg"), std::filesystem::file_size(PathOf("whole.jpg")) / 2);
    CapturedMessages messages;
    const Decoded decoded = DecodeFile(PathOf("whole.jpg"), 1);
    EXPECT_EQ(decoded.result, E_FAIL);
    EXPECT_EQ(decoded.buffer, nullptr);
    EXPECT_EQ(messages.boxes.size(), 1u);
}

TEST_F(JpegLossyFile, DecodeRefusesNonJpegFilesBadAlignmentsAndMissingNames)
{
    std::ofstream(PathOf("text.jpg")) << "not a JPEG file";
    CapturedMessages messages;
    EXPECT_EQ(DecodeFile(PathOf("text.jpg"), 1).result, E_FAIL);
    EXPECT_EQ(DecodeFile(PathOf("absent.jpg"), 1).result, E_FAIL);
    // Alignments of 0 and 257 give E_INVALIDARG even though the file isn't JPEG, so the alignment
    // check decides the result.
    EXPECT_EQ(DecodeFile(PathOf("text.jpg"), 0).result, E_INVALIDARG);
    EXPECT_EQ(DecodeFile(PathOf("text.jpg"), 257).result, E_INVALIDARG);
    BYTE* buffer = reinterpret_cast<BYTE*>(1);
    unsigned width = 0;
    unsigned height = 0;
    unsigned components = 0;
    unsigned rowLength = 0;
    // A null file name is refused, and the buffer's sentinel value is replaced with null.
    EXPECT_EQ(JpegLossyDecodeFile(nullptr, 1, &buffer, &width, &height, &components, &rowLength), E_INVALIDARG);
    EXPECT_EQ(buffer, nullptr);
}

}  // namespace
