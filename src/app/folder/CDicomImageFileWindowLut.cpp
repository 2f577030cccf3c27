// CDicomImageFile: the window lookup table, indexed by stored sample value, for the current window.
#include "app/folder/CDicomImageFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace FolderManagement {

namespace {

constexpr std::size_t kLastEntry = CDicomImageFile::kLutSize - 1;

// A sample of the linear full window: v >> (high bit - 7), or spread over 0 .. 255 when fewer than eight
// bits are significant (the shift would be negative there).
BYTE LinearSample(std::size_t value, unsigned highBit)
{
    if (highBit >= 7)
        return static_cast<BYTE>(value >> (highBit - 7));
    const std::size_t top = (std::size_t{1} << (highBit + 1)) - 1;
    return static_cast<BYTE>(value * 255 / top);
}

}  // namespace

HRESULT CDicomImageFile::BuildWindowLut(unsigned, unsigned highBit, int start, int width)
{
    if (highBit > 15)
        return E_INVALIDARG;
    if (start == 0 && width == kFullWindowWidth)
        FillFullWindowLut(highBit);
    else
        FillWindowLut(start, width, highBit);
    FitWindowLutToSamples(highBit);
    return S_OK;
}

// The full window: every sample value of the stored range through the base table.
void CDicomImageFile::FillFullWindowLut(unsigned highBit)
{
    const unsigned shift = 15 - highBit;
    if (shift == 0) {
        windowLut_.CopyFrom(baseLut_);
        return;
    }
    const std::size_t values = kLutSize >> shift;
    const BYTE* base = baseLut_.data();
    BYTE* window = windowLut_.Writable();
    for (std::size_t value = 0; value < values; ++value)
        window[value] = linearBase_ ? LinearSample(value, highBit) : base[value << shift];
    std::fill(window + values, window + kLutSize, base[kLastEntry]);
}

// A window (start, width) of the scaled domain, taken to sample values: the base table's first entry up to
// the window's start, its positions spread over the window, its last entry above. The window may start below
// sample 0 or end past the table, where only the part over the table's entries is written.
void CDicomImageFile::FillWindowLut(int start, int width, unsigned highBit)
{
    const unsigned shift = 15 - highBit;
    const auto entries = static_cast<std::int64_t>(kLutSize);
    // The shift of a negative start rounds down, as it does for the samples of the window's first value.
    const std::int64_t first = static_cast<std::int64_t>(start) >> shift;
    const std::int64_t span = std::max<std::int64_t>(width, 0) >> shift;
    const BYTE* base = baseLut_.data();
    BYTE* window = windowLut_.Writable();
    std::int64_t value = std::clamp<std::int64_t>(first + 1, 0, entries);
    std::fill(window, window + value, base[0]);
    if (span > 1) {
        const double step = static_cast<double>(kLastEntry) / static_cast<double>(span - 1);
        // The position is accumulated from the window's first value inside the table.
        double position = static_cast<double>(value - first) * step;
        for (; value <= first + span - 2 && value < entries; ++value, position += step)
            window[static_cast<std::size_t>(value)] = base[std::min(static_cast<std::size_t>(position), kLastEntry)];
    }
    std::fill(window + value, window + kLutSize, base[kLastEntry]);
}

// Samples that the tables cannot take as they are: MONOCHROME1 shows its lowest value white (PS3.3
// C.7.6.3.1.2), unless a Presentation LUT Shape INVERSE has turned the base already; signed samples
// (two's complement, PS3.5 8.1.1) index the table by their value plus 2^high bit, whatever the bits above
// the high bit hold.
void CDicomImageFile::FitWindowLutToSamples(unsigned highBit)
{
    if (monochrome1_ && !inverseBase_) {
        BYTE* window = windowLut_.Writable();
        for (std::size_t value = 0; value < kLutSize; ++value)
            window[value] = static_cast<BYTE>(255 - window[value]);
    }
    IndexWindowLutBySignedSamples(highBit);
}

void CDicomImageFile::IndexWindowLutBySignedSamples(unsigned highBit)
{
    if (SignedOffset(highBit) == 0)
        return;
    const std::size_t mask = (std::size_t{1} << (highBit + 1)) - 1;
    const std::size_t signBit = std::size_t{1} << highBit;
    const std::vector<BYTE> byValue(windowLut_.begin(), windowLut_.end());
    BYTE* window = windowLut_.Writable();
    for (std::size_t sample = 0; sample < kLutSize; ++sample)
        window[sample] = byValue[(sample & mask) ^ signBit];
}

}  // namespace FolderManagement
