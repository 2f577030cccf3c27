// Test helper: small images and their lossless streams.
#include "support/LosslessFixtures.h"

#include "codec/t81/LosslessEncoder.h"

#include <random>

namespace codec_test {

namespace {

// Gives a zero-filled buffer of RowStep * height bytes that Set then fills. For example, 5 x 3
// samples at precision 12 take 2 bytes per sample, so RowStep is 10 and the buffer holds 30 bytes.
TestImage Blank(int width, int height, int precision)
{
    TestImage image;
    image.width = width;
    image.height = height;
    image.precision = precision;
    image.bytes.assign(static_cast<std::size_t>(image.RowStep()) * static_cast<std::size_t>(height), 0);
    return image;
}

// Writes at byte offset y * RowStep + x * BytesPerSample, low byte first. For 1-byte samples only
// the low 8 bits of value are kept, so values above the precision are cut, not rejected.
void Set(TestImage& image, int x, int y, int value)
{
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.RowStep()) +
                           static_cast<std::size_t>(x * image.BytesPerSample());
    image.bytes[at] = static_cast<std::uint8_t>(value);
    if (image.BytesPerSample() == 2) {
        image.bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
    }
}

}  // namespace

TestImage RandomImage(int width, int height, int precision, unsigned seed)
{
    TestImage image = Blank(width, height, precision);
    std::mt19937 random(seed);
    // Samples are drawn uniformly from 0 to 2^precision - 1, for example 0 to 4095 at precision
    // 12. The same seed always gives the same image.
    std::uniform_int_distribution<int> sample(0, (1 << precision) - 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Set(image, x, y, sample(random));
        }
    }
    return image;
}

TestImage RampImage(int width, int height, int precision)
{
    TestImage image = Blank(width, height, precision);
    const int mask = (1 << precision) - 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The mask makes the ramp wrap. At precision 8, x = 40 and y = 10 give 310 & 255 = 54.
            Set(image, x, y, (x * 7 + y * 3) & mask);
        }
    }
    return image;
}

TestImage ConstantImage(int width, int height, int precision, int value)
{
    TestImage image = Blank(width, height, precision);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The value is not masked to the precision, so the caller must keep it in range.
            Set(image, x, y, value);
        }
    }
    return image;
}

std::vector<std::uint8_t> EncodeLossless(const TestImage& image)
{
    // The encoder reads the samples through the image's own row step. The header must be written
    // before the data, since both are appended to the same stream.
    t81::LosslessEncoder encoder(image.bytes.data(), image.RowStep(), image.width, image.height, image.precision);
    std::vector<std::uint8_t> stream;
    encoder.WriteHeader(stream);
    encoder.WriteData(stream);
    return stream;
}

}  // namespace codec_test
