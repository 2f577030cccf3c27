// The marker segment parser: every length and count is checked against the segment and the data.
#include "codec/t81/JpegParser.h"

#include "codec/t81/JpegCodecError.h"

#include <algorithm>

namespace t81 {

namespace {

// These are marker codes, each being the byte that follows 0xFF.
constexpr int kSoi = 0xD8;
constexpr int kEoi = 0xD9;
constexpr int kSos = 0xDA;
constexpr int kDqt = 0xDB;
constexpr int kDnl = 0xDC;
constexpr int kDri = 0xDD;
constexpr int kDhp = 0xDE;
constexpr int kExp = 0xDF;
constexpr int kDht = 0xC4;
constexpr int kDac = 0xCC;
constexpr int kCom = 0xFE;
constexpr int kApp14 = 0xEE;

// Big-endian 16-bit read. The caller must make sure offset + 1 is inside bytes.
int ReadU16(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    return (bytes[offset] << 8) | bytes[offset + 1];
}

// Frame markers span 0xC0 to 0xCF, except DHT, DAC and 0xC8, which share that range.
bool IsFrameMarker(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != kDht && marker != 0xC8 && marker != kDac;
}

bool IsRestartMarker(int marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

}  // namespace

// The data must open with SOI. Position is then left at the first SOS marker for NextScan. Data
// with no frame header before the first SOS, EOI or end gives -8; for example SOI followed
// directly by EOI.
int JpegParser::ReadHeader()
{
    if (m_data.size() < 2 || m_data[0] != 0xFF || m_data[1] != kSoi) {
        return kJpegErrBadData;
    }
    m_position = 2;
    int marker = 0;
    const int result = ReadSegments(marker);
    if (result != kJpegOk) {
        return result;
    }
    return m_haveFrame ? kJpegOk : kJpegErrFrame;
}

// Continues from the current position. After a scan, the position is at the entropy-coded data.
// The caller must move it to the next marker with SetPosition before calling again, because
// ReadSegments needs 0xFF at the position, else it returns -7.
int JpegParser::NextScan(JpegScan& scan)
{
    int marker = 0;
    const int result = ReadSegments(marker);
    if (result != kJpegOk) {
        return result;
    }
    if (marker != kSos) {
        // At EOI the position stays on the marker, so further calls keep returning 0.
        return 0;
    }
    if (!m_haveFrame) {
        return kJpegErrScan;
    }
    // NextMarker leaves the position on the 0xFF just before the code, so this skips both bytes to
    // reach the length field.
    m_position += 2;
    std::span<const std::uint8_t> body;
    const int bodyResult = ReadSegmentBody(body);
    if (bodyResult != kJpegOk) {
        return bodyResult;
    }
    const int scanResult = ParseScan(body, scan);
    // Turns success into 1 so callers can tell a scan from the end, which is 0.
    return scanResult == kJpegOk ? 1 : scanResult;
}

// Only tables built from DHT segments that came before a DCT frame, or while the frame was
// lossless, and that built successfully, are returned.
const HuffmanDecodeTable* JpegParser::DcTable(int id) const
{
    if (id < 0 || id > 3 || !m_haveDcTable[static_cast<std::size_t>(id)]) {
        return nullptr;
    }
    return &m_dcTables[static_cast<std::size_t>(id)];
}

// Running off the end of the data is reported as EOI rather than an error. For SOS and EOI the
// position stays on the marker.
int JpegParser::ReadSegments(int& marker)
{
    for (;;) {
        if (m_position >= m_data.size()) {
            marker = kEoi;
            return kJpegOk;
        }
        const int markerResult = NextMarker(marker);
        if (markerResult != kJpegOk) {
            return markerResult;
        }
        if (marker == kSos || marker == kEoi) {
            return kJpegOk;
        }
        m_position += 2;
        if (marker == kSoi || IsRestartMarker(marker) || marker == 0x01) {
            // Standalone markers out of place (T.81 B.1.1.3): nothing to read.
            continue;
        }
        if (marker == kDhp || marker == kExp) {
            return kJpegNotImplemented;  // hierarchical process, T.81 B.3
        }
        if (marker == kDnl) {
            return kJpegNotImplemented;  // number of lines defined after the first scan, T.81 B.2.5
        }
        // Every other marker has a length-prefixed body. APPn and unknown markers are read past
        // and dropped.
        std::span<const std::uint8_t> body;
        const int bodyResult = ReadSegmentBody(body);
        if (bodyResult != kJpegOk) {
            return bodyResult;
        }
        int result = kJpegOk;
        if (IsFrameMarker(marker)) {
            result = ParseFrame(marker, body);
        } else if (marker == kDht) {
            result = ParseHuffmanTables(body);
        } else if (marker == kDri) {
            result = ParseRestartInterval(body);
        } else if (marker == kCom && !m_haveComment) {
            m_comment = body;
            m_haveComment = true;
        } else if (marker == kDqt) {
            // A bad DQT does not stop parsing. Tables that came before the bad entry in the same
            // segment stay defined, and the error is kept for QuantTableResult.
            const int quant = ParseQuantTables(body);
            m_quantTableResult = quant != kJpegOk ? quant : m_quantTableResult;
        } else if (marker == kApp14) {
            // Never fails; a segment that is not an Adobe one is ignored.
            ParseAdobe(body);
        } else if (marker == kDac) {
            result = kJpegNotImplemented;  // arithmetic coding conditioning, T.81 B.2.4.3
        }
        if (result != kJpegOk) {
            return result;
        }
    }
}

// Needs m_position inside the data, which ReadSegments checks. Example: bytes FF FF FF C4 at p
// leave offset at p + 3 and the position at p + 2. A 0x00 after the 0xFF bytes is not a marker.
int JpegParser::NextMarker(int& marker)
{
    // A marker is 0xFF, any number of 0xFF fill bytes, then its code (T.81 B.1.1.2).
    if (m_data[m_position] != 0xFF) {
        return kJpegErrBadData;
    }
    std::size_t offset = m_position + 1;
    while (offset < m_data.size() && m_data[offset] == 0xFF) {
        ++offset;
    }
    if (offset >= m_data.size()) {
        return kJpegErrBadData;
    }
    if (m_data[offset] == 0x00) {
        return kJpegErrBadData;
    }
    marker = m_data[offset];
    m_position = offset - 1;
    return kJpegOk;
}

// The length counts its own two bytes and must fit in the data from the position. Example: length
// 67 gives a 65-byte body and advances the position by 67.
int JpegParser::ReadSegmentBody(std::span<const std::uint8_t>& body)
{
    if (m_data.size() - m_position < 2) {
        return kJpegErrBadData;
    }
    const int length = ReadU16(m_data, m_position);
    if (length < 2 || static_cast<std::size_t>(length) > m_data.size() - m_position) {
        return kJpegErrBadData;
    }
    body = m_data.subspan(m_position + 2, static_cast<std::size_t>(length - 2));
    m_position += static_cast<std::size_t>(length);
    return kJpegOk;
}

// A second frame header is refused. The low nibble of the marker gives the type: 8 and up is
// arithmetic, low bits 5 to 7 are differential, and 0 to 3 select the process. Example: 0xC2 has
// type 2, which is progressive with Huffman coding.
int JpegParser::ParseFrame(int marker, std::span<const std::uint8_t> body)
{
    if (m_haveFrame) {
        return kJpegErrFrame;
    }
    JpegFrame frame;
    frame.sofMarker = marker;
    const int type = marker & 0x0F;
    frame.arithmetic = type >= 8;
    frame.differential = (type & 0x07) >= 5;
    switch (type & 0x07) {
    case 0: frame.process = kProcessBaseline; break;
    case 1: frame.process = kProcessExtended; break;
    case 2: frame.process = kProcessProgressive; break;
    case 3: frame.process = kProcessLossless; break;
    default: frame.process = 0; break;
    }
    if (frame.arithmetic || frame.differential) {
        return kJpegNotImplemented;
    }
    if (body.size() < 6) {
        return kJpegErrFrame;
    }
    frame.precision = body[0];
    frame.height = ReadU16(body, 1);
    frame.width = ReadU16(body, 3);
    const int count = body[5];
    // The body must be exactly 6 bytes plus 3 per component; for example, 3 components need 15
    // bytes.
    if (count < 1 || count > 4 || body.size() != 6 + 3 * static_cast<std::size_t>(count)) {
        return kJpegErrFrame;
    }
    // Precision: 8 for baseline, 8 or 12 for the other DCT processes, 2 to 16 for lossless
    // (T.81 B.2.2, Table B.2).
    const bool precisionValid = frame.process == kProcessLossless
        ? frame.precision >= 2 && frame.precision <= 16
        : frame.precision == 8 || (frame.precision == 12 && frame.process != kProcessBaseline);
    if (!precisionValid) {
        return kJpegErrFrame;
    }
    if (frame.height == 0) {
        return kJpegNotImplemented;  // the height would come in a DNL segment
    }
    if (frame.width == 0) {
        return kJpegErrFrame;
    }
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 6 + 3 * static_cast<std::size_t>(i);
        JpegComponent component;
        component.id = body[at];
        component.h = body[at + 1] >> 4;
        component.v = body[at + 1] & 0x0F;
        component.quantTable = body[at + 2];
        // Sampling factors must be 1 to 4 and the quantisation table id 0 to 3. Duplicate
        // component ids are refused just below.
        if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4 || component.quantTable > 3) {
            return kJpegErrFrame;
        }
        for (const JpegComponent& other : frame.components) {
            if (other.id == component.id) {
                return kJpegErrFrame;
            }
        }
        // hmax and vmax start at 1, so they end as the largest factor of any component.
        frame.hmax = std::max(frame.hmax, component.h);
        frame.vmax = std::max(frame.vmax, component.v);
        frame.components.push_back(component);
    }
    // Ceiling division; with width at most 65535 and h at most 4 the product fits an int. Example:
    // width 101, h 1, hmax 2 gives (101 + 1) / 2 = 51.
    for (JpegComponent& component : frame.components) {
        component.width = (frame.width * component.h + frame.hmax - 1) / frame.hmax;
        component.height = (frame.height * component.v + frame.vmax - 1) / frame.vmax;
    }
    m_frame = std::move(frame);
    m_haveFrame = true;
    return kJpegOk;
}

// One segment may hold several tables, each a class and id byte, 16 counts, then that many
// symbols. Example: counts summing to 12 take 29 bytes. A redefinition replaces the earlier one.
int JpegParser::ParseHuffmanTables(std::span<const std::uint8_t> body)
{
    std::size_t offset = 0;
    while (offset < body.size()) {
        if (body.size() - offset < 17) {
            return kJpegErrHuffmanTable;
        }
        const int tableClass = body[offset] >> 4;
        const int id = body[offset] & 0x0F;
        if (tableClass > 1 || id > 3) {
            return kJpegErrHuffmanTable;
        }
        const std::span<const std::uint8_t, 16> bits(body.data() + offset + 1, 16);
        std::size_t count = 0;
        for (const std::uint8_t n : bits) {
            count += n;
        }
        offset += 17;
        if (count > 256 || count > body.size() - offset) {
            return kJpegErrHuffmanTable;
        }
        const std::span<const std::uint8_t> values = body.subspan(offset, count);
        offset += count;
        JpegHuffmanDefinition& definition = m_huffmanDefinitions[static_cast<std::size_t>(tableClass * 4 + id)];
        std::copy(bits.begin(), bits.end(), definition.bits.begin());
        definition.values.assign(values.begin(), values.end());
        definition.defined = true;
        // A DC table read before any frame header is built, since the process is not yet known.
        if (tableClass != 0 || (m_haveFrame && m_frame.process != kProcessLossless)) {
            continue;  // the lossless decoding tables matter only to a lossless frame
        }
        // A DC table may hold symbols above 16 that a DCT stream uses; it is refused only when a
        // lossless scan selects it.
        m_haveDcTable[static_cast<std::size_t>(id)] =
            m_dcTables[static_cast<std::size_t>(id)].Build(bits, values) == kJpegOk;
    }
    return kJpegOk;
}

// Definitions are indexed as class * 4 + id.
const JpegHuffmanDefinition* JpegParser::HuffmanDefinition(int tableClass, int id) const
{
    if (tableClass < 0 || tableClass > 1 || id < 0 || id > 3) {
        return nullptr;
    }
    const JpegHuffmanDefinition& definition = m_huffmanDefinitions[static_cast<std::size_t>(tableClass * 4 + id)];
    return definition.defined ? &definition : nullptr;
}

const JpegQuantTable* JpegParser::QuantTable(int id) const
{
    if (id < 0 || id > 3 || !m_quantTables[static_cast<std::size_t>(id)].defined) {
        return nullptr;
    }
    return &m_quantTables[static_cast<std::size_t>(id)];
}

// Each entry takes 65 bytes for 8-bit elements or 129 for 16-bit. Values are stored in natural
// order through kZigzagToNatural. A redefinition overwrites the earlier one.
int JpegParser::ParseQuantTables(std::span<const std::uint8_t> body)
{
    // T.81 B.2.4.1: Pq (0: 8-bit, 1: 16-bit elements) and Tq, then 64 elements in zig-zag order.
    std::size_t offset = 0;
    while (offset < body.size()) {
        const int pq = body[offset] >> 4;
        const int tq = body[offset] & 0x0F;
        const std::size_t elementBytes = pq == 0 ? 1 : 2;
        // offset is below body.size() here, so the subtraction cannot wrap.
        if (pq > 1 || tq > 3 || body.size() - offset - 1 < 64 * elementBytes) {
            return kJpegErrQuantTable;
        }
        ++offset;
        JpegQuantTable& table = m_quantTables[static_cast<std::size_t>(tq)];
        for (std::size_t k = 0; k < 64; ++k) {
            const int value = pq == 0 ? body[offset] : ReadU16(body, offset);
            table.values[kZigzagToNatural[k]] = static_cast<std::uint16_t>(value);
            offset += elementBytes;
        }
        table.defined = true;
    }
    return kJpegOk;
}

// The body must be exactly two bytes; a later DRI replaces the interval.
int JpegParser::ParseRestartInterval(std::span<const std::uint8_t> body)
{
    if (body.size() != 2) {
        return kJpegErrBadData;
    }
    m_restartInterval = ReadU16(body, 0);
    return kJpegOk;
}

// The body must be exactly 4 bytes plus 2 per component: count, id and table pairs, Ss, Se, then
// Ah and Al. Example: 3 components need 10 bytes. Components are stored as indexes into the
// frame's list, and table selectors are kept as read.
int JpegParser::ParseScan(std::span<const std::uint8_t> body, JpegScan& scan) const
{
    if (body.empty()) {
        return kJpegErrScan;
    }
    const int count = body[0];
    if (count < 1 || count > 4 || body.size() != 4 + 2 * static_cast<std::size_t>(count)) {
        return kJpegErrScan;
    }
    scan = JpegScan{};
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 1 + 2 * static_cast<std::size_t>(i);
        const int id = body[at];
        const auto found = std::find_if(m_frame.components.begin(), m_frame.components.end(),
                                        [id](const JpegComponent& component) { return component.id == id; });
        if (found == m_frame.components.end()) {
            return kJpegErrScan;
        }
        JpegScanComponent component;
        component.component = static_cast<int>(found - m_frame.components.begin());
        component.dcTable = body[at + 1] >> 4;
        component.acTable = body[at + 1] & 0x0F;
        for (const JpegScanComponent& other : scan.components) {
            if (other.component == component.component) {
                return kJpegErrScan;
            }
        }
        scan.components.push_back(component);
    }
    const std::size_t at = 1 + 2 * static_cast<std::size_t>(count);
    scan.ss = body[at];
    scan.se = body[at + 1];
    scan.ah = body[at + 2] >> 4;
    scan.al = body[at + 2] & 0x0F;
    return kJpegOk;
}

// Needs at least 12 bytes that start with the Adobe tag. A later matching segment overwrites the
// flag, and a shorter or different one is ignored.
void JpegParser::ParseAdobe(std::span<const std::uint8_t> body)
{
    static constexpr std::uint8_t kAdobe[] = {'A', 'd', 'o', 'b', 'e'};
    if (body.size() >= 12 && std::equal(std::begin(kAdobe), std::end(kAdobe), body.begin())) {
        m_hasAdobe = true;
        m_adobeTransform = body[11];
    }
}

}  // namespace t81
