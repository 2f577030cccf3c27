// The codec's decoder: one stream from a memory input, header first, then the samples; lossless
// and 12-bit DCT frames through our own engines, 8-bit DCT frames through libjpeg-turbo.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

class CMemBuffInput;

namespace t81 {

class JpegParser;
class LibjpegDecoder;

class JpegDecoder {
public:
    // The largest decoded image the codec produces, in bytes.
    static constexpr std::int64_t kMaxImageBytes = std::int64_t{1} << 30;

    JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;
    ~JpegDecoder();

    // Takes the stream's bytes from the input's position to its end; they must outlive the decoder.
    int SetSource(CMemBuffInput& input);
    // Reads the header. Refuses (-1) arithmetic coding and the hierarchical process. Refuses (-8) frames that declare more samples than the
    // stream's bytes can hold or an image above kMaxImageBytes. 0 or a result code.
    int ReadHeader(int& width, int& height, int& channels, int& color, int& sampling, int& precision);
    // The first comment segment's bytes (none: a null pointer and 0).
    void Comment(const std::uint8_t*& data, int& size) const;
    // The JPEG process: 1 baseline, 2 extended, 3 progressive, 4 lossless.
    int Mode() const;
    // The DCT variant for baseline and progressive frames decoded at full size.
    void SetDctVariant(int variant) { m_dctVariant = variant; }
    // Where the samples go: 8-bit samples for precision 8, 16-bit (machine byte order) for 16;
    // scale 2, 4 or 8 decodes DCT frames at that fraction of their size. 0 or -3.
    int SetDestination(std::uint8_t* buffer, int step, int width, int height, int channels, int color,
                       int precision, int scale);
    int ReadData();

private:
    int CheckDataCanHoldFrame() const;

    std::span<const std::uint8_t> m_data;
    std::unique_ptr<JpegParser> m_parser;
    std::unique_ptr<LibjpegDecoder> m_libjpeg;
    int m_dctVariant = 0;
    std::uint8_t* m_destination = nullptr;
    int m_step = 0;
    int m_width = 0;
    int m_height = 0;
    int m_channels = 0;
    int m_outputColor = 0;
    int m_scale = 1;
};

}  // namespace t81
