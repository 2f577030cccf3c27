// The image buffer: allocation, region copies, channel swaps and the reduction to 8 bits.
#include "codec/CIppImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

CIppImage::~CIppImage() = default;

// KeepBlock runs first, so the geometry fields are written even when the call then fails with no
// pixels. The step is worked out in 64 bits so that width x channels x 2 cannot overflow: width
// 1000, 3 channels, 12 bits gives a step of 6000, and height 1000 gives 6,000,000 bytes.
int CIppImage::Alloc(int width, int height, int channels, int bits)
{
    KeepBlock();
    m_width = width;
    m_height = height;
    m_channels = channels;
    m_bits = bits;
    const std::int64_t step = std::int64_t{width} * channels * (bits > 8 ? 2 : 1);
    // A step that is out of range is stored as 0, which the next check rejects.
    m_step = width > 0 && channels > 0 && step <= kMaxBytes ? static_cast<int>(step) : 0;
    if (m_step <= 0 || height <= 0 || bits <= 0 || bits > 16 || step * height > kMaxBytes) {
        return 1;
    }
    const auto bytes = static_cast<std::size_t>(step * height);
    if (m_spare && m_spareCapacity >= bytes) {
        m_pixels = std::move(m_spare);
        // The spare's full capacity is kept, which may be more than this image needs.
        m_capacity = m_spareCapacity;
        m_spareCapacity = 0;
        return 0;
    }
    // The small spare is dropped before the new block is allocated, so the two blocks never exist
    // at once.
    m_spare.reset();
    m_spareCapacity = 0;
    m_pixels = t81::MakeAlignedBlock(bytes);
    m_capacity = m_pixels ? bytes : 0;
    return m_pixels ? 0 : 1;
}

// Channels and precision keep their values; only width, height, step and colour are cleared.
int CIppImage::Free()
{
    m_width = 0;
    m_height = 0;
    m_step = 0;
    m_color = 0;
    KeepBlock();
    return 0;
}

// When there are no pixels, an existing spare is left in place rather than cleared.
void CIppImage::KeepBlock()
{
    if (m_pixels) {
        m_spare = std::move(m_pixels);
        m_spareCapacity = m_capacity;
    }
    m_capacity = 0;
}

// The region's row bytes must fit both the image's step and the caller's step. For example, width
// 100 with 3 channels of 1 byte needs both steps to be at least 300.
bool CIppImage::RegionFits(const BYTE* pixels, int step, int width, int height, int bytesPerSample) const
{
    return m_pixels && pixels != nullptr && (m_channels == 1 || m_channels == 3 || m_channels == 4) && width > 0 &&
           height > 0 && width <= m_width && height <= m_height &&
           std::int64_t{width} * m_channels * bytesPerSample <= m_step &&
           std::int64_t{step} >= std::int64_t{width} * m_channels * bytesPerSample;
}

int CIppImage::CopyRegion(const BYTE* source, int sourceStep, int width, int height, int bytesPerSample)
{
    if (!RegionFits(source, sourceStep, width, height, bytesPerSample)) {
        return 1;
    }
    // Only rowBytes are copied per row, so any bytes of a row past them keep their old contents.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(m_channels * bytesPerSample);
    for (int y = 0; y < height; ++y) {
        std::memcpy(m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_step,
                    source + static_cast<std::ptrdiff_t>(y) * sourceStep, rowBytes);
    }
    return 0;
}

int CIppImage::CopyFrom(const BYTE* source, int sourceStep, int width, int height)
{
    return CopyRegion(source, sourceStep, width, height, 1);
}

int CIppImage::CopyFrom16(const BYTE* source, int sourceStep, int width, int height)
{
    return CopyRegion(source, sourceStep, width, height, 2);
}

int CIppImage::CopyTo(BYTE* destination, int destinationStep, int width, int height) const
{
    if (!RegionFits(destination, destinationStep, width, height, 1)) {
        return 1;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(m_channels);
    for (int y = 0; y < height; ++y) {
        std::memcpy(destination + static_cast<std::ptrdiff_t>(y) * destinationStep,
                    m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_step, rowBytes);
    }
    return 0;
}

// order must hold m_channels entries. Each pixel is copied aside first, so an order such as
// {2,1,0} reads the original values. Entries need not differ: {0,0,0} copies channel 0 into all
// three.
int CIppImage::SwapChannels(const int order[])
{
    if (!m_pixels || m_bits > 8 || (m_channels != 3 && m_channels != 4) || order == nullptr) {
        return 1;
    }
    for (int c = 0; c < m_channels; ++c) {
        if (order[c] < 0 || order[c] >= m_channels) {
            return 1;
        }
    }
    BYTE pixel[4];
    for (int y = 0; y < m_height; ++y) {
        BYTE* row = m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_step;
        for (int x = 0; x < m_width; ++x) {
            BYTE* at = row + x * m_channels;
            std::memcpy(pixel, at, static_cast<std::size_t>(m_channels));
            for (int c = 0; c < m_channels; ++c) {
                at[c] = pixel[order[c]];
            }
        }
    }
    return 0;
}

// Two passes over the region: the first finds each channel's largest sample, the second shifts and
// keeps the high byte. Example: largest 1023 has bit width 10, so the shift is 6; sample 1023
// becomes 65472 and then 255, and sample 512 becomes 128. An all-zero channel gets a shift of 16
// and stays 0.
int CIppImage::ReduceTo8Bit(BYTE* destination, int destinationStep, int width, int height) const
{
    if (!m_pixels || m_bits <= 8 || (m_channels != 1 && m_channels != 3 && m_channels != 4) ||
        destination == nullptr || width <= 0 || height <= 0 || width > m_width || height > m_height ||
        destinationStep < width * m_channels) {
        return -1;
    }
    // Per channel, the shift that brings the largest sample of the region to the top bit.
    std::uint16_t largest[4] = {0, 0, 0, 0};
    for (int y = 0; y < height; ++y) {
        const BYTE* row = m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_step;
        for (int i = 0; i < width * m_channels; ++i) {
            std::uint16_t sample;
            // memcpy reads the 16-bit sample in machine byte order without casting the byte
            // pointer.
            std::memcpy(&sample, row + 2 * i, 2);
            largest[i % m_channels] = std::max(largest[i % m_channels], sample);
        }
    }
    int shift[4];
    // All four shifts are computed; channels that are absent have largest 0 and shift 16, and are
    // never used.
    for (int c = 0; c < 4; ++c) {
        shift[c] = 16 - std::bit_width(largest[c]);
    }
    for (int y = 0; y < height; ++y) {
        const BYTE* row = m_pixels.get() + static_cast<std::ptrdiff_t>(y) * m_step;
        BYTE* out = destination + static_cast<std::ptrdiff_t>(y) * destinationStep;
        for (int i = 0; i < width * m_channels; ++i) {
            std::uint16_t sample;
            std::memcpy(&sample, row + 2 * i, 2);
            // The shift is done in int after promotion. Because it only raises the largest sample
            // to the top bit, no bit is lost when cutting back to 16 bits.
            const std::uint16_t scaled = static_cast<std::uint16_t>(sample << shift[i % m_channels]);
            out[i] = static_cast<BYTE>(scaled >> 8);
        }
        // Only the first and third channels are swapped; a fourth channel stays in place.
        if (m_channels >= 3) {
            for (int x = 0; x < width; ++x) {
                std::swap(out[x * m_channels], out[x * m_channels + 2]);
            }
        }
    }
    return 0;
}
