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
    // Reconstructed samples of one component, before the point transform.
    struct Plane {
        std::vector<std::uint16_t> samples;
        int stride = 0;
        int pointTransform = 0;
        bool inPlane = false;   // decoded here, still to be written to the destination
        bool decoded = false;
    };

    struct ScanComponent {
        int index = 0;
        const HuffmanDecodeTable* table = nullptr;
        int h = 1;
        int v = 1;
        std::vector<std::int32_t> differences;  // v rows of the MCU row
    };

    int DecodeScan(const JpegScan& scan, std::uint8_t* destination, std::ptrdiff_t step);
    int CheckScan(const JpegScan& scan) const;
    bool UsesDirectPath(const JpegScan& scan) const;
    int DecodeIntoPlanes(const JpegScan& scan, BitReader& reader);
    void DecodeMcuRow(BitReader& reader, std::vector<ScanComponent>& components, int mcusPerRow) const;
    int Restart(BitReader& reader, int restartCount) const;
    void AllocatePlanes();
    template <class Sample>
    int DecodeDirect(BitReader& reader, const HuffmanDecodeTable& table, std::uint8_t* destination,
                     std::ptrdiff_t step, int initial, int pointTransform) const;
    template <class Sample>
    void WritePlanes(std::uint8_t* destination, std::ptrdiff_t step) const;

    JpegParser& m_parser;
    std::vector<Plane> m_planes;
};

}  // namespace t81
