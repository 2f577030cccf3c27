// The codec's encoder: checks of the image and parameters, writing through the output stream.
#include "codec/t81/JpegEncoder.h"

#include "codec/t81/CMemBuffOutput.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegFrame.h"
#include "codec/t81/LosslessEncoder.h"

#include <limits>

namespace t81 {

JpegEncoder::JpegEncoder() = default;
JpegEncoder::~JpegEncoder() = default;

// The unnamed colour argument is ignored. Only the pointer is stored, so the samples must stay
// valid through WriteData. Example: width 100, one channel at precision 12 needs step of at least
// 200.
int JpegEncoder::SetSource(const std::uint8_t* samples, int step, int width, int height, int channels, int,
                           int precision)
{
    // T.81 B.2.2: X and Y are 16-bit, lossless precision 2 to 16.
    if (samples == nullptr || width < 1 || width > 65535 || height < 1 || height > 65535 || channels < 1 ||
        precision < 2 || precision > 16 || std::int64_t{step} < std::int64_t{width} * channels * (precision > 8 ? 2 : 1)) {
        return kJpegErrParams;
    }
    m_samples = samples;
    m_step = step;
    m_width = width;
    m_height = height;
    m_channels = channels;
    m_precision = precision;
    return kJpegOk;
}

int JpegEncoder::SetDestination(CMemBuffOutput& output)
{
    m_output = &output;
    return kJpegOk;
}

// Must follow SetSource, because it checks m_channels; called earlier, that is 0 and the result is
// -1. The colour, sampling and Huffman optimisation arguments are ignored.
int JpegEncoder::SetLosslessParams(int process, int, int, int restartInterval, int, int pointTransform, int predictor)
{
    if (process != kProcessLossless) {
        return kJpegErrParams;
    }
    if (m_channels != 1 || predictor != 1 || pointTransform != 0 || restartInterval != 0) {
        return kJpegNotImplemented;
    }
    m_parametersSet = true;
    return kJpegOk;
}

int JpegEncoder::SetLossyParams(int, int, int, int, int, int)
{
    return kJpegNotImplemented;
}

// Needs SetSource, SetDestination and a successful SetLosslessParams. The encoder it creates is
// the one WriteData reuses, so WriteData before WriteHeader gives -3.
int JpegEncoder::WriteHeader()
{
    if (m_samples == nullptr || m_output == nullptr || !m_parametersSet) {
        return kJpegErrParams;
    }
    m_encoder = std::make_unique<LosslessEncoder>(m_samples, m_step, m_width, m_height, m_precision);
    std::vector<std::uint8_t> bytes;
    m_encoder->WriteHeader(bytes);
    return WriteStream(bytes);
}

int JpegEncoder::WriteData()
{
    if (!m_encoder) {
        return kJpegErrParams;
    }
    std::vector<std::uint8_t> bytes;
    m_encoder->WriteData(bytes);
    return WriteStream(bytes);
}

// The size limit exists because the output's Write takes an int count. The written count is
// dropped and the output's own result is returned.
int JpegEncoder::WriteStream(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return kJpegErrBuffer;
    }
    int written = 0;
    return m_output->Write(bytes.data(), static_cast<int>(bytes.size()), written);
}

}  // namespace t81
