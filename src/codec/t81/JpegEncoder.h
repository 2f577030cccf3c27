// The codec's encoder: one image into a memory output, parameters first, then header and data.
// It encodes the lossless process for one grey component with predictor 1 and point transform 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CMemBuffOutput;

namespace t81 {

class LosslessEncoder;

class JpegEncoder {
public:
    JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;
    ~JpegEncoder();

    // The image: rows step bytes apart, 8-bit samples for precision 8 or less, else 16-bit.
    // 0 or -3 (wrong parameters).
    int SetSource(const std::uint8_t* samples, int step, int width, int height, int channels, int color, int precision);
    int SetDestination(CMemBuffOutput& output);
    // The lossless process (4) with its parameters; -1 for what the encoder does not offer:
    // more than one component, a predictor other than 1, a point transform or restart intervals.
    int SetLosslessParams(int process, int color, int sampling, int restartInterval, int huffmanOptimize,
                          int pointTransform, int predictor);
    // The DCT processes: not offered (-1).
    int SetLossyParams(int process, int color, int sampling, int restartInterval, int huffmanOptimize, int quality);
    int WriteHeader();
    int WriteData();

private:
    int WriteStream(const std::vector<std::uint8_t>& bytes);

    const std::uint8_t* m_samples = nullptr;
    int m_step = 0;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    int m_precision = 0;
    bool m_parametersSet = false;
    CMemBuffOutput* m_output = nullptr;
    std::unique_ptr<LosslessEncoder> m_encoder;
};

}  // namespace t81
