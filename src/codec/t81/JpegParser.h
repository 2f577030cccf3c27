// The marker segment parser (T.81 B.2, B.3): frame, scans, Huffman tables, restart interval, comment.
#pragma once

#include "codec/t81/HuffmanDecodeTable.h"
#include "codec/t81/JpegFrame.h"
#include "codec/t81/JpegScan.h"
#include "codec/t81/JpegTables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace t81 {

class JpegParser {
public:
    explicit JpegParser(std::span<const std::uint8_t> data) : m_data(data) {}

    // Reads SOI and every segment up to the first SOS (left unread), the frame header among them.
    // 0 or a negative result code; -1 for the processes the codec does not decode.
    int ReadHeader();
    // Reads the segments up to the next SOS and parses it into scan: 1 for a scan, 0 at EOI or at
    // the end of the data, or a negative result code.
    int NextScan(JpegScan& scan);

    const JpegFrame& Frame() const { return m_frame; }
    std::span<const std::uint8_t> Comment() const { return m_comment; }
    int RestartInterval() const { return m_restartInterval; }
    // True when an Adobe APP14 segment was seen; AdobeTransform is its colour transform flag.
    bool HasAdobe() const { return m_hasAdobe; }
    int AdobeTransform() const { return m_adobeTransform; }
    // The lossless (DC class) Huffman table with the id, or null when none was defined.
    const HuffmanDecodeTable* DcTable(int id) const;

    // The Huffman table of a class (0 DC, 1 AC) and id as the last DHT segment defined it, or null.
    const JpegHuffmanDefinition* HuffmanDefinition(int tableClass, int id) const;
    // The quantisation table with the id as the last DQT segment defined it, or null.
    const JpegQuantTable* QuantTable(int id) const;
    // 0, or -9 once any DQT segment was malformed (refused only by the DCT decoder, which uses them).
    int QuantTableResult() const { return m_quantTableResult; }

    std::span<const std::uint8_t> Data() const { return m_data; }
    std::size_t Position() const { return m_position; }
    void SetPosition(std::size_t position) { m_position = position; }

private:
    // Reads segments until SOS or EOI (position left at that marker) or the end of the data.
    int ReadSegments(int& marker);
    int NextMarker(int& marker);
    int ReadSegmentBody(std::span<const std::uint8_t>& body);
    int ParseFrame(int marker, std::span<const std::uint8_t> body);
    int ParseHuffmanTables(std::span<const std::uint8_t> body);
    int ParseRestartInterval(std::span<const std::uint8_t> body);
    int ParseScan(std::span<const std::uint8_t> body, JpegScan& scan) const;
    void ParseAdobe(std::span<const std::uint8_t> body);
    int ParseQuantTables(std::span<const std::uint8_t> body);

    std::span<const std::uint8_t> m_data;
    std::size_t m_position = 0;
    JpegFrame m_frame;
    bool m_haveFrame = false;
    std::span<const std::uint8_t> m_comment;
    bool m_haveComment = false;
    int m_restartInterval = 0;
    bool m_hasAdobe = false;
    int m_adobeTransform = 0;
    std::array<HuffmanDecodeTable, 4> m_dcTables;
    std::array<bool, 4> m_haveDcTable{};
    std::array<JpegHuffmanDefinition, 8> m_huffmanDefinitions{};  // DC 0 to 3, then AC 0 to 3
    std::array<JpegQuantTable, 4> m_quantTables{};
    int m_quantTableResult = 0;
};

}  // namespace t81
