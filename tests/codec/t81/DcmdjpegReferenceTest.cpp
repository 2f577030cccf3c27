// The lossless decoder against DCMTK's dcmdjpeg, an independent decoder: streams of every predictor,
// with and without restart intervals, of one and three components, are wrapped into DICOM files
// (JPEG Lossless, Non-Hierarchical, Process 14), decoded by dcmdjpeg and compared sample by sample
// with the engine's result. dcmdjpeg must be installed (Debian package dcmtk).
#include "codec/t81/JpegDecoder.h"

#include "support/EngineDecode.h"
#include "support/DicomPixelData.h"
#include "support/LosslessStreamBuilder.h"
#include "codec/t81/JpegCodecError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using codec_test::BuildLosslessStream;
using codec_test::LosslessStreamRecipe;

// Writers of explicit VR little endian elements (DICOM PS3.5 7.1.2).
void PutU16(std::vector<std::uint8_t>& out, unsigned value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void PutElement(std::vector<std::uint8_t>& out, unsigned group, unsigned element, const char* vr, std::vector<std::uint8_t> value,
                char padding)
{
    if (value.size() % 2 != 0) {
        value.push_back(static_cast<std::uint8_t>(padding));
    }
    PutU16(out, group);
    PutU16(out, element);
    out.insert(out.end(), vr, vr + 2);
    if (std::string(vr) == "OB") {
        PutU16(out, 0);
        PutU32(out, static_cast<std::uint32_t>(value.size()));
    } else {
        PutU16(out, static_cast<unsigned>(value.size()));
    }
    out.insert(out.end(), value.begin(), value.end());
}

void PutText(std::vector<std::uint8_t>& out, unsigned group, unsigned element, const char* vr, const std::string& text)
{
    PutElement(out, group, element, vr, std::vector<std::uint8_t>(text.begin(), text.end()), std::string(vr) == "UI" ? '\0' : ' ');
}

void PutUs(std::vector<std::uint8_t>& out, unsigned group, unsigned element, unsigned value)
{
    std::vector<std::uint8_t> bytes;
    PutU16(bytes, value);
    PutElement(out, group, element, "US", bytes, '\0');
}

// A Secondary Capture file holding the stream as its one frame of encapsulated pixel data.
std::vector<std::uint8_t> DicomFileWith(const std::vector<std::uint8_t>& stream, const LosslessStreamRecipe& recipe)
{
    static const std::string kSopClass = "1.2.840.10008.5.1.4.1.1.7";
    static const std::string kInstance = "1.2.826.0.1.3680043.2.1143.1.1";
    std::vector<std::uint8_t> meta;
    PutElement(meta, 0x0002, 0x0001, "OB", {0, 1}, '\0');
    PutText(meta, 0x0002, 0x0002, "UI", kSopClass);
    PutText(meta, 0x0002, 0x0003, "UI", kInstance);
    PutText(meta, 0x0002, 0x0010, "UI", "1.2.840.10008.1.2.4.57");
    PutText(meta, 0x0002, 0x0012, "UI", "1.2.826.0.1.3680043.2.1143.1");
    std::vector<std::uint8_t> file(128, 0);
    file.insert(file.end(), {'D', 'I', 'C', 'M'});
    std::vector<std::uint8_t> length;
    PutU32(length, static_cast<std::uint32_t>(meta.size()));
    PutElement(file, 0x0002, 0x0000, "UL", length, '\0');
    file.insert(file.end(), meta.begin(), meta.end());

    const bool colour = recipe.planes.size() == 3;
    PutText(file, 0x0008, 0x0016, "UI", kSopClass);
    PutText(file, 0x0008, 0x0018, "UI", kInstance);
    PutUs(file, 0x0028, 0x0002, static_cast<unsigned>(recipe.planes.size()));
    PutText(file, 0x0028, 0x0004, "CS", colour ? "RGB" : "MONOCHROME2");
    if (colour) {
        PutUs(file, 0x0028, 0x0006, 0);
    }
    PutUs(file, 0x0028, 0x0010, static_cast<unsigned>(recipe.height));
    PutUs(file, 0x0028, 0x0011, static_cast<unsigned>(recipe.width));
    PutUs(file, 0x0028, 0x0100, recipe.precision > 8 ? 16 : 8);
    PutUs(file, 0x0028, 0x0101, static_cast<unsigned>(recipe.precision));
    PutUs(file, 0x0028, 0x0102, static_cast<unsigned>(recipe.precision - 1));
    PutUs(file, 0x0028, 0x0103, 0);
    // Pixel Data of undefined length: an empty offset table, one fragment, the delimiter (PS3.5 A.4).
    PutU16(file, 0x7FE0);
    PutU16(file, 0x0010);
    file.insert(file.end(), {'O', 'B', 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    std::vector<std::uint8_t> fragment = stream;
    if (fragment.size() % 2 != 0) {
        fragment.push_back(0);
    }
    file.insert(file.end(), {0xFE, 0xFF, 0x00, 0xE0, 0, 0, 0, 0, 0xFE, 0xFF, 0x00, 0xE0});
    PutU32(file, static_cast<std::uint32_t>(fragment.size()));
    file.insert(file.end(), fragment.begin(), fragment.end());
    file.insert(file.end(), {0xFE, 0xFF, 0xDD, 0xE0, 0, 0, 0, 0});
    return file;
}

// The native pixel data dcmdjpeg writes for the stream; empty (with a failure) when it cannot.
std::vector<std::uint8_t> DecodedByDcmdjpeg(const std::vector<std::uint8_t>& stream, const LosslessStreamRecipe& recipe,
                                            const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("veltrascope_dcmdjpeg_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path in = folder / (name + ".in.dcm");
    const fs::path out = folder / (name + ".out.dcm");
    const std::vector<std::uint8_t> file = DicomFileWith(stream, recipe);
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Never colour converted, colour by pixel: the samples as the stream codes them.
    const std::string command = "dcmdjpeg +cn +px '" + in.string() + "' '" + out.string() + "'";
    const int status = std::system(command.c_str());
    std::vector<std::uint8_t> pixels;
    if (status == 0) {
        pixels = codec_test::PixelDataOf(codec_test::ReadFileBytes(out.string()));
    } else {
        ADD_FAILURE() << "dcmdjpeg failed (status " << status << "): " << command;
    }
    fs::remove_all(folder);
    return pixels;
}

std::vector<std::uint8_t> DecodedByEngine(std::vector<std::uint8_t> stream)
{
    const codec_test::EngineDecoded decoded = codec_test::DecodeWithEngine(std::move(stream));
    EXPECT_EQ(decoded.result, t81::kJpegOk) << t81::JpegErrorText(decoded.result);
    return decoded.samples;
}

// A smooth image (a random walk) so that the optimised table has short codes, with noise on every
// fourth sample so that long codes occur as well.
LosslessStreamRecipe Recipe(int predictor, int restartRows, int components, int precision)
{
    LosslessStreamRecipe recipe;
    recipe.width = 21;
    recipe.height = 9;
    recipe.precision = precision;
    recipe.predictor = predictor;
    recipe.restartRows = restartRows;
    recipe.optimisedTable = true;
    std::mt19937 random(static_cast<unsigned>(predictor * 1000 + restartRows * 100 + components * 10 + precision));
    const int maximum = (1 << precision) - 1;
    std::uniform_int_distribution<int> step(-3, 3);
    std::uniform_int_distribution<int> any(0, maximum);
    for (int c = 0; c < components; ++c) {
        std::vector<int> plane(static_cast<std::size_t>(recipe.width * recipe.height));
        int walk = maximum / 3;
        for (std::size_t i = 0; i < plane.size(); ++i) {
            walk = std::clamp(walk + step(random), 0, maximum);
            plane[i] = i % 4 == 3 ? any(random) : walk;
        }
        recipe.planes.push_back(std::move(plane));
    }
    return recipe;
}

// Predictor, restart interval in rows (0: none), components, precision.
class DcmdjpegReference : public testing::TestWithParam<std::tuple<int, int, int, int>> {};

TEST_P(DcmdjpegReference, DecodesLikeDcmdjpeg)
{
    const auto [predictor, restartRows, components, precision] = GetParam();
    const LosslessStreamRecipe recipe = Recipe(predictor, restartRows, components, precision);
    const std::vector<std::uint8_t> stream = BuildLosslessStream(recipe);
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::vector<std::uint8_t> reference = DecodedByDcmdjpeg(stream, recipe, name);
    ASSERT_FALSE(reference.empty());
    std::vector<std::uint8_t> decoded = DecodedByEngine(stream);
    // 8-bit native pixel data is padded to an even length.
    if (decoded.size() % 2 != 0) {
        decoded.push_back(0);
    }
    EXPECT_EQ(decoded, reference);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, DcmdjpegReference,
    testing::Combine(testing::Range(1, 8), testing::Values(0, 2), testing::Values(1, 3), testing::Values(8, 16)),
    [](const testing::TestParamInfo<std::tuple<int, int, int, int>>& info) {
        return "Predictor" + std::to_string(std::get<0>(info.param)) +
               (std::get<1>(info.param) > 0 ? "_Restarts_" : "_NoRestarts_") + std::to_string(std::get<2>(info.param)) +
               "Components_" + std::to_string(std::get<3>(info.param)) + "bit";
    });

}  // namespace
