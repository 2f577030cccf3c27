// Upsampling by replication, colour conversion (ITU-T T.871 YCbCr, Adobe YCCK) and interleaving.
#include "codec/t81/DctSampleWriter.h"

#include <algorithm>

namespace t81 {

namespace {

constexpr int kFractionBits = 16;
constexpr std::int64_t kHalf = std::int64_t{1} << (kFractionBits - 1);

constexpr std::int64_t Fixed(double value)
{
    return static_cast<std::int64_t>(value * (1 << kFractionBits) + (value < 0 ? -0.5 : 0.5));
}

}  // namespace

template <int Precision>
void DctSampleWriter<Precision>::Write(std::uint8_t* destination, std::ptrdiff_t step) const
{
    const int channels = static_cast<int>(m_frame.components.size());
    std::vector<std::vector<std::uint16_t>> lines(static_cast<std::size_t>(channels),
                                                  std::vector<std::uint16_t>(static_cast<std::size_t>(m_frame.width)));
    for (int y = 0; y < m_frame.height; ++y) {
        for (int c = 0; c < channels; ++c) {
            UpsampleLine(c, y, lines[static_cast<std::size_t>(c)]);
        }
        std::uint16_t* row = reinterpret_cast<std::uint16_t*>(destination + y * step);
        for (int x = 0; x < m_frame.width; ++x) {
            std::uint16_t* pixel = row + static_cast<std::ptrdiff_t>(x) * channels;
            for (int c = 0; c < channels; ++c) {
                pixel[c] = lines[static_cast<std::size_t>(c)][static_cast<std::size_t>(x)];
            }
            if (m_conversion != Conversion::None) {
                ConvertPixel(pixel);
            }
        }
    }
}

template <int Precision>
void DctSampleWriter<Precision>::UpsampleLine(int component, int y, std::vector<std::uint16_t>& line) const
{
    const JpegComponent& info = m_frame.components[static_cast<std::size_t>(component)];
    const DctSamplePlane& plane = m_planes[static_cast<std::size_t>(component)];
    const std::uint16_t* source = plane.Line(y * info.v / m_frame.vmax);
    if (info.h == m_frame.hmax) {
        std::copy(source, source + m_frame.width, line.begin());
        return;
    }
    // Each sample of a sub-sampled component covers hmax / h output samples (T.81 A.1.1).
    for (int x = 0; x < m_frame.width; ++x) {
        line[static_cast<std::size_t>(x)] = source[x * info.h / m_frame.hmax];
    }
}

template <int Precision>
void DctSampleWriter<Precision>::ConvertPixel(std::uint16_t* pixel) const
{
    static constexpr std::int64_t kMax = (1 << Precision) - 1;
    constexpr std::int64_t kCenter = 1 << (Precision - 1);
    const std::int64_t luma = pixel[0];
    const std::int64_t cb = pixel[1] - kCenter;
    const std::int64_t cr = pixel[2] - kCenter;
    const auto clamp = [](std::int64_t value) { return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, kMax)); };
    // T.871 clause 7: R = Y + 1.402 Cr, G = Y - 0.344136 Cb - 0.714136 Cr, B = Y + 1.772 Cb.
    std::uint16_t r = clamp(luma + ((Fixed(1.402) * cr + kHalf) >> kFractionBits));
    std::uint16_t g = clamp(luma + ((-Fixed(0.344136) * cb - Fixed(0.714136) * cr + kHalf) >> kFractionBits));
    std::uint16_t b = clamp(luma + ((Fixed(1.772) * cb + kHalf) >> kFractionBits));
    if (m_conversion == Conversion::YcckToCmyk) {
        // Adobe's YCCK holds the inverted CMY as YCbCr; K passes through.
        r = static_cast<std::uint16_t>(kMax - r);
        g = static_cast<std::uint16_t>(kMax - g);
        b = static_cast<std::uint16_t>(kMax - b);
    }
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
}

template class DctSampleWriter<12>;

}  // namespace t81
