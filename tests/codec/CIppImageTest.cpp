// The image buffer: geometry, region copies, channel swaps, the reduction to 8 bits and the
// pixel operations over four-channel rows.
#include "codec/CIppImage.h"

#include "codec/PixelOps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(CIppImage, AllocComputesTheRowStepFromChannelsAndPrecision)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(100, 10, 1, 12), 0);
    EXPECT_EQ(image.Step(), 200);
    EXPECT_NE(image.DataPtr(), nullptr);
    ASSERT_EQ(image.Alloc(100, 10, 3, 8), 0);
    EXPECT_EQ(image.Step(), 300);
    EXPECT_EQ(image.Size(), std::make_pair(100, 10));
}

TEST(CIppImage, AllocRefusesEmptyAndOversizedImagesWithoutPixels)
{
    CIppImage image;
    EXPECT_EQ(image.Alloc(0, 10, 1, 8), 1);
    EXPECT_EQ(image.DataPtr(), nullptr);
    EXPECT_EQ(image.Alloc(65535, 65535, 4, 16), 1);
    EXPECT_EQ(image.DataPtr(), nullptr);
    EXPECT_EQ(image.Alloc(-4, 10, 1, 8), 1);
}

TEST(CIppImage, FreeEmptiesTheImage)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(4, 4, 1, 8), 0);
    image.SetColor(2);
    EXPECT_EQ(image.Free(), 0);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.Step(), 0);
    EXPECT_EQ(image.Color(), 0);
    EXPECT_EQ(image.DataPtr(), nullptr);
}

TEST(CIppImage, AllocAfterFreeReusesALargeEnoughBlockAndGrowsForALargerImage)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(64, 64, 1, 16), 0);
    const BYTE* first = image.DataPtr();
    image.Free();
    ASSERT_EQ(image.Alloc(32, 16, 3, 8), 0);
    EXPECT_EQ(image.DataPtr(), first);
    EXPECT_EQ(image.Step(), 96);
    ASSERT_EQ(image.Alloc(128, 128, 1, 16), 0);
    ASSERT_NE(image.DataPtr(), nullptr);
    image.DataPtr()[128 * 128 * 2 - 1] = 1;  // the whole larger image is addressable
    EXPECT_EQ(image.Step(), 256);
}

TEST(CIppImage, CopiesRegionsInAndOutAtTheirRowSteps)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(3, 2, 3, 8), 0);
    std::vector<BYTE> source(2 * 12);
    for (std::size_t i = 0; i < source.size(); ++i) {
        source[i] = static_cast<BYTE>(i);
    }
    ASSERT_EQ(image.CopyFrom(source.data(), 12, 3, 2), 0);
    std::vector<BYTE> out(2 * 10, 0);
    ASSERT_EQ(image.CopyTo(out.data(), 10, 3, 2), 0);
    EXPECT_EQ(std::memcmp(out.data(), source.data(), 9), 0);
    EXPECT_EQ(std::memcmp(out.data() + 10, source.data() + 12, 9), 0);
    EXPECT_EQ(image.CopyFrom(source.data(), 12, 4, 2), 1) << "wider than the image";
    EXPECT_EQ(image.CopyFrom(source.data(), 8, 3, 2), 1) << "source rows shorter than the region";
}

TEST(CIppImage, CopyFrom16CopiesTwoBytesPerSample)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(2, 2, 1, 16), 0);
    const std::vector<BYTE> source = {1, 2, 3, 4, 9, 9, 5, 6, 7, 8, 9, 9};
    ASSERT_EQ(image.CopyFrom16(source.data(), 6, 2, 2), 0);
    EXPECT_EQ(std::vector<BYTE>(image.DataPtr(), image.DataPtr() + 8), (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CIppImage, CopiesRefuseTwoChannelImages)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(2, 2, 2, 8), 0);
    const std::vector<BYTE> source(8);
    EXPECT_EQ(image.CopyFrom(source.data(), 4, 2, 2), 1);
}

TEST(CIppImage, SwapChannelsReordersEveryPixel)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(2, 1, 3, 8), 0);
    const std::vector<BYTE> source = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(image.CopyFrom(source.data(), 6, 2, 1), 0);
    const int order[] = {2, 1, 0};
    ASSERT_EQ(image.SwapChannels(order), 0);
    EXPECT_EQ(std::vector<BYTE>(image.DataPtr(), image.DataPtr() + 6), (std::vector<BYTE>{3, 2, 1, 6, 5, 4}));
    const int outside[] = {0, 1, 3};
    EXPECT_EQ(image.SwapChannels(outside), 1);
    CIppImage grey;
    ASSERT_EQ(grey.Alloc(2, 1, 1, 8), 0);
    EXPECT_EQ(grey.SwapChannels(order), 1);
}

TEST(CIppImage, ReduceTo8BitBringsEachChannelsLargestSampleToTheTopBit)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(3, 1, 1, 12), 0);
    const std::vector<std::uint16_t> samples = {4095, 2048, 16};
    ASSERT_EQ(image.CopyFrom16(reinterpret_cast<const BYTE*>(samples.data()), 6, 3, 1), 0);
    std::vector<BYTE> out(3);
    ASSERT_EQ(image.ReduceTo8Bit(out.data(), 3, 3, 1), 0);
    // Shift by 16 - 12 = 4, then the top 8 bits: 4095 << 4 = 0xFFF0, 2048 << 4 = 0x8000, 16 << 4 = 0x0100.
    EXPECT_EQ(out, (std::vector<BYTE>{0xFF, 0x80, 0x01}));
}

TEST(CIppImage, ReduceTo8BitSwapsFirstAndThirdChannelsOfColourRows)
{
    CIppImage image;
    ASSERT_EQ(image.Alloc(1, 1, 3, 16), 0);
    const std::vector<std::uint16_t> samples = {0x8000, 0x4000, 0x2000};
    ASSERT_EQ(image.CopyFrom16(reinterpret_cast<const BYTE*>(samples.data()), 6, 1, 1), 0);
    std::vector<BYTE> out(3);
    ASSERT_EQ(image.ReduceTo8Bit(out.data(), 3, 1, 1), 0);
    EXPECT_EQ(out, (std::vector<BYTE>{0x80, 0x80, 0x80}));
    CIppImage eightBit;
    ASSERT_EQ(eightBit.Alloc(1, 1, 1, 8), 0);
    EXPECT_EQ(eightBit.ReduceTo8Bit(out.data(), 3, 1, 1), -1);
}

TEST(PixelOps, PremultiplyAlphaMultipliesAndSwapsTheOuterColourChannels)
{
    std::vector<BYTE> pixel = {255, 128, 0, 128};
    PremultiplyAlpha(1, pixel.data(), 1);
    EXPECT_EQ(pixel, (std::vector<BYTE>{0, 64, 127, 128}));
}

TEST(PixelOps, ReverseChannelOrder4ReversesEveryPixel)
{
    std::vector<BYTE> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    ReverseChannelOrder4(pixels.data(), 2, 1);
    EXPECT_EQ(pixels, (std::vector<BYTE>{4, 3, 2, 1, 8, 7, 6, 5}));
}

}  // namespace
