// An image buffer with its geometry and a few pixel operations.
#pragma once

#include "codec/t81/AlignedMemory.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <utility>

class CIppImage {
public:
    // The largest pixel block an image allocates, in bytes.
    static constexpr std::int64_t kMaxBytes = std::int64_t{1} << 30;

    CIppImage() = default;
    CIppImage(const CIppImage&) = delete;
    CIppImage& operator=(const CIppImage&) = delete;
    virtual ~CIppImage();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Step() const { return m_step; }
    int Precision() const { return m_bits; }
    BYTE* DataPtr() const { return m_pixels.get(); }
    int Color() const { return m_color; }
    int NChannels() const { return m_channels; }
    std::pair<int, int> Size() const { return {m_width, m_height}; }
    void SetColor(int color) { m_color = color; }

    // Row step = width x channels, doubled above 8 bits; row step x height bytes. 0, or 1 when
    // the geometry is not positive, the block would exceed kMaxBytes or cannot be allocated.
    // The block of the previous image is used again when it is large enough; its old contents
    // stay until overwritten, as a fresh block's would be undefined.
    int Alloc(int width, int height, int channels, int bits);
    // Empties the image: geometry and colour 0, no pixels. The block is kept for the next Alloc. 0.
    int Free();
    // Copies a width x height region of 8-bit pixels (1, 3 or 4 channels) from source. 0 or 1.
    int CopyFrom(const BYTE* source, int sourceStep, int width, int height);
    // The same for 16-bit samples.
    int CopyFrom16(const BYTE* source, int sourceStep, int width, int height);
    // Copies a width x height region of 8-bit pixels (1, 3 or 4 channels) to destination. 0 or 1.
    int CopyTo(BYTE* destination, int destinationStep, int width, int height) const;
    // Reorders the channels of every pixel of an 8-bit 3- or 4-channel image: new channel i is old
    // channel order[i]. 0, or 1 for other images or an order outside the channels.
    int SwapChannels(const int order[]);
    // Converts a 16-bit image of 1, 3 or 4 channels into 8-bit rows, each channel scaled so that
    // its largest sample reaches the top bit; 3 and 4 channels come out with the first and third
    // swapped. 0, or -1.
    int ReduceTo8Bit(BYTE* destination, int destinationStep, int width, int height) const;

private:
    // Moves the pixels' block aside as the spare; the image has no pixels.
    void KeepBlock();
    bool RegionFits(const BYTE* pixels, int step, int width, int height, int bytesPerSample) const;
    int CopyRegion(const BYTE* source, int sourceStep, int width, int height, int bytesPerSample);

    int m_step = 0;
    int m_channels = 0;
    int m_bits = 0;
    int m_width = 0;
    int m_height = 0;
    int m_color = 0;
    t81::AlignedBlock m_pixels;
    std::size_t m_capacity = 0;  // bytes of m_pixels
    t81::AlignedBlock m_spare;   // the block of an emptied image
    std::size_t m_spareCapacity = 0;
};
