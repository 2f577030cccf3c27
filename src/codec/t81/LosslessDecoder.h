// The lossless process decoder (T.81 Annex H, process 14): every scan of a frame into samples.
#pragma once

#include "codec/t81/JpegParser.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace t81 {

class BitReader;

class LosslessDecoder {
public:
    // The parser has read the header; the decoder reads the scans that follow.
    explicit LosslessDecoder(JpegParser& parser) : m_parser(parser) {}

    // Decodes every scan into destination: the frame's width and height, its components
    // interleaved, rows step bytes apart, 8-bit samples up to 8 bits of precision, else 16-bit
    // samples in the machine's byte order. 0 or a negative result code.
    int Decode(std::uint8_t* destination, std::ptrdiff_t step);

private:
    // Reconstructed samples of one sub-sampled component over the padded MCU grid, before the
    // point transform.
    struct Plane {
        std::vector<std::uint16_t> samples;
        int stride = 0;
        int pointTransform = 0;
        bool inPlane = false;   // decoded here, still to be written to the destination
        bool decoded = false;
    };

    int DecodeScan(const JpegScan& scan, std::uint8_t* destination, std::ptrdiff_t step);
    int CheckScan(const JpegScan& scan) const;
    // Rows of samples per restart interval, or 0 when the interval is not a whole number of rows.
    int RowsPerInterval(int mcusPerRow, int mcuRows) const;
    // Frames whose components are all 1 x 1: decoded line by line straight into the destination.
    int DecodeRows(const JpegScan& scan, BitReader& reader, std::uint8_t* destination, std::ptrdiff_t step);
    template <class Sample>
    int DecodeRowsOf(const JpegScan& scan, BitReader& reader, std::uint8_t* destination, std::ptrdiff_t step);
    // Frames with sub-sampled components: each MCU's data units into the components' planes.
    int DecodeIntoPlanes(const JpegScan& scan, BitReader& reader);
    int Restart(BitReader& reader, int restartCount) const;
    void AllocatePlanes();
    template <class Sample>
    void WritePlanes(std::uint8_t* destination, std::ptrdiff_t step) const;

    JpegParser& m_parser;
    std::vector<Plane> m_planes;
};

}  // namespace t81
