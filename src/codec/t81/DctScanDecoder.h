// Entropy decoding of the DCT processes' scans into coefficient planes: sequential Huffman scans
// (T.81 F.2.2) and the four kinds of progressive scan (T.81 G.1.2: DC first and refinement, AC
// first and refinement), with restart intervals. It keeps the progression of every coefficient
// across scans to check each scan against it (T.81 G.1.1.1.1).
#pragma once

#include "codec/t81/DctCoefficientPlane.h"
#include "codec/t81/DctHuffmanTable.h"
#include "codec/t81/JpegParser.h"

#include <array>
#include <cstdint>
#include <vector>

namespace t81 {

class BitReader;

class DctScanDecoder {
public:
    // planes: one per frame component, sized for the frame's MCU grid.
    DctScanDecoder(const JpegParser& parser, std::vector<DctCoefficientPlane>& planes);

    // Checks the scan and decodes it from the reader; 0 or a negative result code.
    int Decode(const JpegScan& scan, BitReader& reader);

private:
    struct ScanComponent {
        int index = 0;
        int h = 1;
        int v = 1;
        const DctHuffmanTable* dcTable = nullptr;
        const DctHuffmanTable* acTable = nullptr;
        int predictor = 0;
    };

    enum class ScanKind { Sequential, DcFirst, DcRefine, AcFirst, AcRefine };

    int CheckScan(const JpegScan& scan) const;
    int CheckProgression(const JpegScan& scan) const;
    void RecordProgression(const JpegScan& scan);
    int BuildTables(const JpegScan& scan);
    int BuildTable(int tableClass, int id, std::array<DctHuffmanTable, 4>& tables, const DctHuffmanTable*& table) const;
    int DecodeBlock(BitReader& reader, ScanComponent& component, std::int16_t* block);
    int DecodeSequential(BitReader& reader, ScanComponent& component, std::int16_t* block) const;
    int DecodeDcFirst(BitReader& reader, ScanComponent& component, std::int16_t* block) const;
    int DecodeAcFirst(BitReader& reader, const ScanComponent& component, std::int16_t* block);
    int DecodeAcRefine(BitReader& reader, const ScanComponent& component, std::int16_t* block);
    int Restart(BitReader& reader, int restartCount);

    const JpegParser& m_parser;
    std::vector<DctCoefficientPlane>& m_planes;
    // Per component and coefficient: the Al of the last scan that coded it, -1 before the first.
    std::vector<std::array<std::int8_t, 64>> m_progression;
    std::array<DctHuffmanTable, 4> m_dcTables;
    std::array<DctHuffmanTable, 4> m_acTables;
    std::vector<ScanComponent> m_components;
    ScanKind m_kind = ScanKind::Sequential;
    int m_ss = 0;
    int m_se = 63;
    int m_al = 0;
    int m_endOfBandRun = 0;
};

}  // namespace t81
