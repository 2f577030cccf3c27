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
    std::vector<std::vector<std::uint16_t>> buffers(static_cast<std::size_t>(channels),
                                                    std::vector<std::uint16_t>(static_cast<std::size_t>(m_frame.width)));
    std::vector<const std::uint16_t*> lines(static_cast<std::size_t>(channels));
    for (int y = 0; y < m_frame.height; ++y) {
        for (int c = 0; c < channels; ++c) {
            lines[static_cast<std::size_t>(c)] = Line(c, y, buffers[static_cast<std::size_t>(c)]);
        }
        std::uint16_t* row = reinterpret_cast<std::uint16_t*>(destination + y * step);
        if (channels == 1) {
            std::copy(lines[0], lines[0] + m_frame.width, row);
            continue;
        }
        for (int x = 0; x < m_frame.width; ++x) {
            std::uint16_t* pixel = row + static_cast<std::ptrdiff_t>(x) * channels;
            for (int c = 0; c < channels; ++c) {
                pixel[c] = lines[static_cast<std::size_t>(c)][x];
            }
            if (m_conversion != Conversion::None) {
                ConvertPixel(pixel);
            }
        }
    }
}

template <int Precision>
const std::uint16_t* DctSampleWriter<Precision>::Line(int component, int y, std::vector<std::uint16_t>& buffer) const
{
    const JpegComponent& info = m_frame.components[static_cast<std::size_t>(component)];
    const DctSamplePlane& plane = m_planes[static_cast<std::size_t>(component)];
    const std::uint16_t* source = plane.Line(y * info.v / m_frame.vmax);
    if (info.h == m_frame.hmax && info.v == m_frame.vmax) {
        return source;
    }
    const bool halfWidth = 2 * info.h == m_frame.hmax && info.width > 2;
    if (halfWidth && (info.v == m_frame.vmax || 2 * info.v == m_frame.vmax)) {
        UpsampleTriangle(component, y, info.v != m_frame.vmax, buffer);
        return buffer.data();
    }
    // Each sample of a sub-sampled component covers hmax / h output samples (T.81 A.1.1).
    for (int x = 0; x < m_frame.width; ++x) {
        buffer[static_cast<std::size_t>(x)] = source[x * info.h / m_frame.hmax];
    }
    return buffer.data();
}

template <int Precision>
void DctSampleWriter<Precision>::UpsampleTriangle(int component, int y, bool vertical, std::vector<std::uint16_t>& line) const
{
    // Each output sample weighs its own source sample 3/4 and the nearer neighbour 1/4, in each
    // direction that is sub-sampled; the edges repeat the outermost samples. With both directions
    // the vertical sums (scaled by 4) are filtered horizontally and descaled by 16 at the end.
    const JpegComponent& info = m_frame.components[static_cast<std::size_t>(component)];
    const DctSamplePlane& plane = m_planes[static_cast<std::size_t>(component)];
    const int n = info.width;
    std::vector<int> sums(static_cast<std::size_t>(n));
    const int sourceY = vertical ? y / 2 : y;
    const std::uint16_t* nearer = plane.Line(sourceY);
    if (vertical) {
        const int furtherY = std::clamp(y % 2 == 0 ? sourceY - 1 : sourceY + 1, 0, info.height - 1);
        const std::uint16_t* further = plane.Line(furtherY);
        for (int x = 0; x < n; ++x) {
            sums[static_cast<std::size_t>(x)] = 3 * nearer[x] + further[x];
        }
    } else {
        std::copy(nearer, nearer + n, sums.begin());
    }
    // The rounding biases alternate between the two outputs of a source sample so that they do
    // not drift one way.
    const int shift = vertical ? 4 : 2;
    const int evenBias = vertical ? 8 : 1;
    const int oddBias = vertical ? 7 : 2;
    std::vector<std::uint16_t> wide(static_cast<std::size_t>(2 * n));
    for (int x = 0; x < n; ++x) {
        const int here = sums[static_cast<std::size_t>(x)];
        const int left = x > 0 ? sums[static_cast<std::size_t>(x - 1)] : here;
        const int right = x + 1 < n ? sums[static_cast<std::size_t>(x + 1)] : here;
        wide[static_cast<std::size_t>(2 * x)] = static_cast<std::uint16_t>(
            x == 0 ? (vertical ? (here * 4 + 8) >> 4 : here) : (3 * here + left + evenBias) >> shift);
        wide[static_cast<std::size_t>(2 * x + 1)] = static_cast<std::uint16_t>(
            x + 1 == n ? (vertical ? (here * 4 + 7) >> 4 : here) : (3 * here + right + oddBias) >> shift);
    }
    std::copy(wide.begin(), wide.begin() + m_frame.width, line.begin());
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
