// Entropy decoding of sequential and progressive DCT scans, with the checks that keep hostile
// streams inside the coefficient planes and the coefficient range.
#include "codec/t81/DctScanDecoder.h"

#include "codec/t81/BitReader.h"
#include "codec/t81/JpegCodecError.h"

#include <cstdlib>

namespace t81 {

namespace {

constexpr int kRestartMarker0 = 0xD0;
// The int16_t range; larger magnitudes are refused so the casts into the planes never wrap.
constexpr int kCoefficientLimit = 32767;

// The next n (0 to 16) bits as an unsigned number, RECEIVE of T.81 F.2.2.4.
std::uint32_t Receive(BitReader& reader, int n)
{
    if (n == 0) {
        return 0;
    }
    const std::uint32_t bits = reader.PeekBits(n);
    reader.SkipBits(n);
    return bits;
}

// RECEIVE then EXTEND (T.81 F.2.2.1): the signed value of category s.
int ReceiveExtend(BitReader& reader, int s)
{
    if (s == 0) {
        return 0;
    }
    const int value = static_cast<int>(Receive(reader, s));
    // For s = 3 the bits 010 give 2, below 1 << 2, so the result is 2 - 8 + 1 = -5; the bits 110
    // give 6, which stays positive.
    return value < (1 << (s - 1)) ? value - (1 << s) + 1 : value;
}

bool Failed(const BitReader& reader)
{
    // Decode calls this at the end of each MCU row and Restart before each marker, rather than
    // checking after every symbol.
    return reader.Overran() || reader.BadCode();
}

}  // namespace

DctScanDecoder::DctScanDecoder(const JpegParser& parser, std::vector<DctCoefficientPlane>& planes)
    : m_parser(parser), m_planes(planes)
{
    // -1 marks a coefficient no scan has coded yet; after a scan each entry it covered holds that
    // scan's Al, which CheckProgression compares with the next Ah.
    std::array<std::int8_t, 64> notStarted{};
    notStarted.fill(-1);
    m_progression.assign(parser.Frame().components.size(), notStarted);
}

int DctScanDecoder::CheckScan(const JpegScan& scan) const
{
    const JpegFrame& frame = m_parser.Frame();
    if (frame.process != kProcessProgressive) {
        // T.81 B.2.3 fixes Ss = 0, Se = 63, Ah = Al = 0 for sequential scans; they carry no
        // information, and encoders that write other values exist, so they are not looked at.
        return kJpegOk;
    }
    // T.81 B.2.3 and G.1.1.1: a DC scan has Se = 0; an AC scan codes one component and 1 <= Ss <= Se
    // <= 63; a refinement lowers the point transform by one; Al stays below the coefficient bits.
    const bool dc = scan.ss == 0;
    if ((dc && scan.se != 0) || (!dc && (scan.se < scan.ss || scan.se > 63 || scan.components.size() != 1))) {
        return kJpegErrScan;
    }
    // A refinement must have Ah = Al + 1, lowering the point transform by exactly one bit.
    if (scan.al > frame.precision + 1 || (scan.ah != 0 && scan.ah != scan.al + 1)) {
        return kJpegErrScan;
    }
    return CheckProgression(scan);
}

int DctScanDecoder::CheckProgression(const JpegScan& scan) const
{
    for (const JpegScanComponent& component : scan.components) {
        const std::array<std::int8_t, 64>& state = m_progression[static_cast<std::size_t>(component.component)];
        // T.81 G.1.1.1.1: the DC coefficient is coded before any AC coefficient.
        if (scan.ss > 0 && state[0] < 0) {
            return kJpegErrScan;
        }
        for (int k = scan.ss; k <= scan.se; ++k) {
            // A first scan needs coefficients never coded; a refinement needs each coefficient of
            // its band left at Al = Ah by the scan before, e.g. after Al 2 only Ah 2 with Al 1 may
            // follow.
            const int expected = scan.ah == 0 ? -1 : scan.ah;
            if (state[static_cast<std::size_t>(k)] != expected) {
                return kJpegErrScan;
            }
        }
    }
    return kJpegOk;
}

void DctScanDecoder::RecordProgression(const JpegScan& scan)
{
    for (const JpegScanComponent& component : scan.components) {
        std::array<std::int8_t, 64>& state = m_progression[static_cast<std::size_t>(component.component)];
        for (int k = scan.ss; k <= scan.se; ++k) {
            // Called only after the whole scan decoded, so a failed scan leaves the recorded
            // progression as it was.
            state[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(scan.al);
        }
    }
}

int DctScanDecoder::BuildTable(int tableClass, int id, std::array<DctHuffmanTable, 4>& tables,
                               const DctHuffmanTable*& table) const
{
    const JpegHuffmanDefinition* definition = m_parser.HuffmanDefinition(tableClass, id);
    if (definition == nullptr) {
        return kJpegErrHuffmanTable;  // a table that no DHT segment defined
    }
    // Tables live in the slot of their id, so scan components sharing an id share one built table;
    // building again for each scan picks up any DHT segment read since the previous scan.
    DctHuffmanTable& built = tables[static_cast<std::size_t>(id)];
    table = &built;
    return built.Build(*definition);
}

int DctScanDecoder::BuildTables(const JpegScan& scan)
{
    // DC refinement reads raw bits and AC scans use only AC codes, so only the tables the scan
    // kind uses are built and a missing unused table is no error.
    const bool needDc = m_kind == ScanKind::Sequential || m_kind == ScanKind::DcFirst;
    const bool needAc = m_kind == ScanKind::Sequential || m_kind == ScanKind::AcFirst || m_kind == ScanKind::AcRefine;
    const JpegFrame& frame = m_parser.Frame();
    const bool interleaved = scan.components.size() > 1;
    m_components.clear();
    for (const JpegScanComponent& source : scan.components) {
        ScanComponent component;
        component.index = source.component;
        // Only an interleaved scan takes the frame's sampling factors; a non-interleaved one keeps
        // the ScanComponent defaults for h and v.
        if (interleaved) {
            component.h = frame.components[static_cast<std::size_t>(source.component)].h;
            component.v = frame.components[static_cast<std::size_t>(source.component)].v;
        }
        if (needDc && BuildTable(0, source.dcTable, m_dcTables, component.dcTable) != kJpegOk) {
            return kJpegErrHuffmanTable;
        }
        // Either failure of BuildTable, a missing definition or bad code lengths, is reported as
        // the Huffman table error.
        if (needAc && BuildTable(1, source.acTable, m_acTables, component.acTable) != kJpegOk) {
            return kJpegErrHuffmanTable;
        }
        m_components.push_back(component);
    }
    return kJpegOk;
}

int DctScanDecoder::Decode(const JpegScan& scan, BitReader& reader)
{
    const int check = CheckScan(scan);
    if (check != kJpegOk) {
        return check;
    }
    const JpegFrame& frame = m_parser.Frame();
    if (frame.process != kProcessProgressive) {
        m_kind = ScanKind::Sequential;
    } else if (scan.ss == 0) {
        m_kind = scan.ah == 0 ? ScanKind::DcFirst : ScanKind::DcRefine;
    } else {
        m_kind = scan.ah == 0 ? ScanKind::AcFirst : ScanKind::AcRefine;
    }
    const int tables = BuildTables(scan);
    if (tables != kJpegOk) {
        return tables;
    }
    const bool interleaved = scan.components.size() > 1;
    if (interleaved) {
        // T.81 B.2.3: at most 10 blocks in the MCU of an interleaved scan.
        int blocks = 0;
        for (const ScanComponent& component : m_components) {
            // Example: Y at 2x2 with Cb and Cr at 1x1 gives 4 + 1 + 1 = 6 blocks, within the
            // limit.
            blocks += component.h * component.v;
        }
        if (blocks > 10) {
            return kJpegErrScan;
        }
    }
    m_ss = scan.ss;
    m_se = scan.se;
    m_al = scan.al;
    // An EOB run never carries from one scan into the next.
    m_endOfBandRun = 0;
    // A non-interleaved scan has one block per MCU over the component's own size (T.81 A.2.2).
    const JpegComponent& first = frame.components[static_cast<std::size_t>(m_components[0].index)];
    // Interleaved MCUs cover 8 * hmax by 8 * vmax frame samples; otherwise the count is of 8x8
    // blocks over the component's own size, e.g. width 50 gives 7 blocks.
    const int mcusPerLine = interleaved ? (frame.width + 8 * frame.hmax - 1) / (8 * frame.hmax) : (first.width + 7) / 8;
    const int mcuRows = interleaved ? (frame.height + 8 * frame.vmax - 1) / (8 * frame.vmax) : (first.height + 7) / 8;
    const int restartInterval = m_parser.RestartInterval();
    int mcusInInterval = 0;
    int restarts = 0;
    for (int mcuRow = 0; mcuRow < mcuRows; ++mcuRow) {
        for (int mcu = 0; mcu < mcusPerLine; ++mcu) {
            // A marker is expected only once a full interval has passed before the next MCU, so
            // none is read after the scan's last MCU.
            if (restartInterval > 0 && mcusInInterval == restartInterval) {
                const int result = Restart(reader, restarts++);
                if (result != kJpegOk) {
                    return result;
                }
                mcusInInterval = 0;
            }
            ++mcusInInterval;
            for (ScanComponent& component : m_components) {
                DctCoefficientPlane& plane = m_planes[static_cast<std::size_t>(component.index)];
                for (int v = 0; v < component.v; ++v) {
                    for (int h = 0; h < component.h; ++h) {
                        // The block's plane column is the MCU column times h plus its place within
                        // the MCU, and likewise for rows with v.
                        const int result = DecodeBlock(reader, component, plane.Block(mcu * component.h + h, mcuRow * component.v + v));
                        if (result != kJpegOk) {
                            return result;
                        }
                    }
                }
            }
        }
        // An overrun or bad code inside a row is only reported here, at the row's end.
        if (Failed(reader)) {
            return kJpegErrBadData;
        }
    }
    if (frame.process == kProcessProgressive) {
        RecordProgression(scan);
    }
    return kJpegOk;
}

int DctScanDecoder::DecodeBlock(BitReader& reader, ScanComponent& component, std::int16_t* block)
{
    switch (m_kind) {
    case ScanKind::Sequential: return DecodeSequential(reader, component, block);
    case ScanKind::DcFirst: return DecodeDcFirst(reader, component, block);
    case ScanKind::DcRefine:
        // DC refinement reads one raw bit per block, setting bit Al of the DC coefficient; no
        // Huffman table is used.
        reader.Refill();
        if (Receive(reader, 1) != 0) {
            block[0] = static_cast<std::int16_t>(block[0] | (1 << m_al));
        }
        return kJpegOk;
    case ScanKind::AcFirst: return DecodeAcFirst(reader, component, block);
    case ScanKind::AcRefine: return DecodeAcRefine(reader, component, block);
    }
    return kJpegErrInternal;
}

int DctScanDecoder::DecodeDcFirst(BitReader& reader, ScanComponent& component, std::int16_t* block) const
{
    // T.81 F.1.2.1: DC differences of category up to P + 3 (15 at 12 bits).
    reader.Refill();
    const int s = component.dcTable->DecodeSymbol(reader);
    // Categories above P + 3 are refused, which also keeps Receive at 16 bits or fewer.
    if (s > m_parser.Frame().precision + 3) {
        return kJpegErrBadData;
    }
    // The predictor is kept per component across blocks and reset only at restarts; both it and
    // the scaled value are checked so neither leaves the int16_t range.
    component.predictor += ReceiveExtend(reader, s);
    const int value = component.predictor * (1 << m_al);
    if (std::abs(component.predictor) > kCoefficientLimit || std::abs(value) > kCoefficientLimit) {
        return kJpegErrBadData;
    }
    block[0] = static_cast<std::int16_t>(value);
    return kJpegOk;
}

int DctScanDecoder::DecodeSequential(BitReader& reader, ScanComponent& component, std::int16_t* block) const
{
    const int dc = DecodeDcFirst(reader, component, block);
    if (dc != kJpegOk) {
        return dc;
    }
    // T.81 F.2.2.2: run/size pairs; size up to P + 2 (14 at 12 bits); EOB ends the block.
    const int maxSize = m_parser.Frame().precision + 2;
    for (int k = 1; k < 64; ++k) {
        reader.Refill();
        const int rs = component.acTable->DecodeSymbol(reader);
        const int r = rs >> 4;
        const int s = rs & 15;
        // s = 0 with r = 15 is ZRL, sixteen zeros (15 here plus the loop's step); any other r is
        // EOB and leaves the rest of the block at zero.
        if (s == 0) {
            if (r != 15) {
                break;
            }
            k += 15;
            continue;
        }
        k += r;
        // The run must end on a coefficient of the block, and sizes above P + 2 are refused.
        if (k > 63 || s > maxSize) {
            return kJpegErrBadData;
        }
        block[kZigzagToNatural[static_cast<std::size_t>(k)]] = static_cast<std::int16_t>(ReceiveExtend(reader, s));
    }
    return kJpegOk;
}

int DctScanDecoder::DecodeAcFirst(BitReader& reader, const ScanComponent& component, std::int16_t* block)
{
    // T.81 G.1.2.2: bands of one component; EOBn runs over the following blocks.
    if (m_endOfBandRun > 0) {
        --m_endOfBandRun;
        return kJpegOk;
    }
    const int maxSize = m_parser.Frame().precision + 2;
    for (int k = m_ss; k <= m_se; ++k) {
        reader.Refill();
        const int rs = component.acTable->DecodeSymbol(reader);
        const int r = rs >> 4;
        const int s = rs & 15;
        if (s == 0) {
            if (r != 15) {
                // The run counts the blocks after this one: r = 2 with bits 01 gives 4 - 1 + 1 = 4
                // following blocks skipped.
                m_endOfBandRun = (1 << r) - 1 + static_cast<int>(Receive(reader, r));
                break;
            }
            k += 15;
            continue;
        }
        k += r;
        const int value = ReceiveExtend(reader, s) * (1 << m_al);
        if (k > m_se || s > maxSize || std::abs(value) > kCoefficientLimit) {
            return kJpegErrBadData;
        }
        block[kZigzagToNatural[static_cast<std::size_t>(k)]] = static_cast<std::int16_t>(value);
    }
    return kJpegOk;
}

int DctScanDecoder::DecodeAcRefine(BitReader& reader, const ScanComponent& component, std::int16_t* block)
{
    // T.81 G.1.2.3: new coefficients of magnitude 1 << Al, and one correction bit for every
    // coefficient already non-zero that the run passes over.
    const int plus = 1 << m_al;
    const int minus = -plus;
    // A correction bit adds 1 << Al away from zero only when that bit is still clear: with Al 1, 4
    // becomes 6 and -4 becomes -6. Each takes one bit, so the reader is refilled only when empty.
    const auto refine = [&](std::int16_t& coefficient) {
        if (reader.Count() == 0) {
            reader.Refill();
        }
        if (Receive(reader, 1) != 0 && (coefficient & plus) == 0) {
            coefficient = static_cast<std::int16_t>(coefficient + (coefficient >= 0 ? plus : minus));
        }
    };
    int k = m_ss;
    if (m_endOfBandRun == 0) {
        for (; k <= m_se; ++k) {
            reader.Refill();
            const int rs = component.acTable->DecodeSymbol(reader);
            int r = rs >> 4;
            const int s = rs & 15;
            int value = 0;
            if (s != 0) {
                // New coefficients in a refinement have magnitude 1 << Al only, so any size other
                // than 1 is refused; the extra bit gives the sign.
                if (s != 1) {
                    return kJpegErrBadData;
                }
                value = Receive(reader, 1) != 0 ? plus : minus;
            } else if (r != 15) {
                // Unlike a first AC scan the run here includes the current block, whose band is
                // still refined below before the count drops by one; r = 0 gives a run of just
                // this block.
                m_endOfBandRun = (1 << r) + static_cast<int>(Receive(reader, r));
                break;
            }
            // Skip r zero coefficients (refining the non-zero ones met), then place the new one.
            for (; k <= m_se; ++k) {
                std::int16_t& coefficient = block[kZigzagToNatural[static_cast<std::size_t>(k)]];
                if (coefficient != 0) {
                    refine(coefficient);
                } else if (r-- == 0) {
                    break;
                }
            }
            if (value != 0) {
                // A new coefficient needs a zero slot inside the band; running past Se is refused.
                if (k > m_se) {
                    return kJpegErrBadData;
                }
                block[kZigzagToNatural[static_cast<std::size_t>(k)]] = static_cast<std::int16_t>(value);
            }
        }
    }
    if (m_endOfBandRun > 0) {
        // During an EOB run the band's remaining non-zero coefficients still take their correction
        // bits.
        for (; k <= m_se; ++k) {
            std::int16_t& coefficient = block[kZigzagToNatural[static_cast<std::size_t>(k)]];
            if (coefficient != 0) {
                refine(coefficient);
            }
        }
        --m_endOfBandRun;
    }
    return kJpegOk;
}

int DctScanDecoder::Restart(BitReader& reader, int restartCount)
{
    if (Failed(reader)) {
        return kJpegErrBadData;
    }
    // T.81 B.2.1: RSTm markers count modulo 8; a missing or wrong one is refused, not resynchronised.
    const std::span<const std::uint8_t> data = m_parser.Data().subspan(m_parser.Position());
    const std::size_t marker = reader.FindMarker();
    // The expected code cycles through eight values: the ninth restart, count 8, expects 0xD0 + (8
    // & 7) = 0xD0 again.
    if (marker + 1 >= data.size() || data[marker + 1] != kRestartMarker0 + (restartCount & 7)) {
        return kJpegErrRestart;
    }
    // Decoding resumes after the two marker bytes with the predictors and any EOB run cleared,
    // since each interval is decoded from a fresh start.
    reader.RestartAt(marker + 2);
    for (ScanComponent& component : m_components) {
        component.predictor = 0;
    }
    m_endOfBandRun = 0;
    return kJpegOk;
}

}  // namespace t81
