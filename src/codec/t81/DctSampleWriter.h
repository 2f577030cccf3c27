// The output stage of the DCT decoder: sub-sampled components brought to the frame's size (a
// triangle filter for the common 2:1 horizontal and 2:1 both ways sampling, as the IJG decoders do
// by default; replication otherwise), colour conversion, and the samples interleaved by channel into the destination as 16-bit values.
#pragma once

#include "codec/t81/DctSamplePlane.h"
#include "codec/t81/JpegFrame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace t81 {

template <int Precision>
class DctSampleWriter {
public:
    // What the channels become on the way out.
    enum class Conversion { None, YCbCrToRgb, YcckToCmyk };

    DctSampleWriter(const JpegFrame& frame, const std::vector<DctSamplePlane>& planes, Conversion conversion)
        : m_frame(frame), m_planes(planes), m_conversion(conversion)
    {
    }

    // Writes the frame's width x height samples, rows step bytes apart.
    void Write(std::uint8_t* destination, std::ptrdiff_t step) const;

private:
    // Line y of the component at the frame's size: straight from its plane when it is not
    // sub-sampled, else upsampled into buffer.
    const std::uint16_t* Line(int component, int y, std::vector<std::uint16_t>& buffer) const;
    void UpsampleTriangle(int component, int y, bool vertical, std::vector<std::uint16_t>& line) const;
    void ConvertPixel(std::uint16_t* pixel) const;

    const JpegFrame& m_frame;
    const std::vector<DctSamplePlane>& m_planes;
    Conversion m_conversion;
};

extern template class DctSampleWriter<12>;

}  // namespace t81
