// The lossless process decoder: scan checks, then decoding fused with prediction, one function per
// predictor, number of interleaved components and table lookup mode. Frames of 1 x 1 components
// are decoded line by line into the destination's rows; frames with sub-sampled components MCU by
// MCU through a flat list of data units into per-component planes, written out at the end.
#include "codec/t81/LosslessDecoder.h"

#include "codec/t81/BitReader.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/LosslessPredictor.h"

#include <algorithm>
#include <array>

namespace t81 {

namespace {

using LookupMode = HuffmanDecodeTable::LookupMode;

constexpr int kRestartMarker0 = 0xD0;
// T.81 B.2.3: at most 10 data units in an MCU of an interleaved scan, at most 4 components.
constexpr int kMaxUnits = 10;
constexpr int kMaxScanComponents = 4;

// Checks made once per row: supplied zero bits consumed, or a code without a table entry.
bool RowFailed(const BitReader& reader)
{
    return reader.Overran() || reader.BadCode();
}

using Tables = std::array<const HuffmanDecodeTable*, kMaxScanComponents>;

// The split lookup when any of the tables prefers it.
LookupMode ModeOf(const Tables& tables, int count)
{
    for (int k = 0; k < count; ++k) {
        if (tables[static_cast<std::size_t>(k)]->Mode() == LookupMode::Split) {
            return LookupMode::Split;
        }
    }
    return LookupMode::Combined;
}

// The reader's state for a row, with at least 44 bits in it.
BitReader::Cursor RowCursor(BitReader& reader)
{
    BitReader::Cursor cursor = reader.TakeCursor();
    if (cursor.count < 44) {
        reader.Refill(cursor);
    }
    return cursor;
}

// The next difference: the lookup from the bits at hand (at least 13), the refill for the following
// differences alongside it, then the decoding of the entry.
template <LookupMode Mode>
[[gnu::always_inline]] inline std::int32_t NextDifference(BitReader& reader, BitReader::Cursor& cursor, const HuffmanDecodeTable& table)
{
    const std::uint32_t looked = BitReader::Look<Mode>(cursor, table);
    reader.RefillAhead(cursor);
    return BitReader::DecodeLooked<Mode>(cursor, table, looked);
}

// The next difference of a combined table right after one that refilled ahead: that refill and a
// difference of at most 13 bits leave at least 43 bits, so the refills here are only for long codes
// and stuffed bytes. At least 26 bits are needed for a difference of the combined lookup, 44 for any
// other, so that 13 remain for the next lookup.
[[gnu::always_inline]] inline std::int32_t NextDifferenceAfterRefill(BitReader& reader, BitReader::Cursor& cursor,
                                                                     const HuffmanDecodeTable& table)
{
    const std::uint32_t looked = BitReader::Look<LookupMode::Combined>(cursor, table);
    if (cursor.count < 26) [[unlikely]] {
        reader.Refill(cursor);
    }
    if (looked == 0 && cursor.count < 44) [[unlikely]] {
        reader.Refill(cursor);
    }
    return BitReader::DecodeLooked<LookupMode::Combined>(cursor, table, looked);
}

// A line holds the N components of a scan interleaved, N values per sample position.
using FirstLineFunction = void (*)(BitReader& reader, const Tables& tables, std::uint16_t* line, int width, int initial);
using LineFunction = void (*)(BitReader& reader, const Tables& tables, const std::uint16_t* above,
                              std::uint16_t* line, int width);

// The first line of a scan or of a restart interval (T.81 H.1.2.1): the first sample from
// 2^(P-Pt-1), the others from Ra.
template <int N, LookupMode Mode>
void DecodeFirstLine(BitReader& reader, const Tables& scanTables, std::uint16_t* line, int width, int initial)
{
    const Tables tables = scanTables;
    BitReader::Cursor cursor = RowCursor(reader);
    std::array<int, N> left;
    left.fill(initial);
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < N; ++k) {
            left[k] = (left[k] + NextDifference<Mode>(reader, cursor, *tables[k])) & 0xFFFF;
            line[x * N + k] = static_cast<std::uint16_t>(left[k]);
        }
    }
    reader.PutCursor(cursor);
}

// Any other line: the first sample from Rb, the others from the predictor. Values are kept modulo
// 2^16 (T.81 H.2.1).
template <int Predictor, int N, LookupMode Mode>
void DecodeLine(BitReader& reader, const Tables& scanTables, const std::uint16_t* above, std::uint16_t* line, int width)
{
    const Tables tables = scanTables;
    BitReader::Cursor cursor = RowCursor(reader);
    std::array<int, N> left;
    std::array<int, N> upLeft;
    for (int k = 0; k < N; ++k) {
        const int rb = above[k];
        left[k] = (rb + NextDifference<Mode>(reader, cursor, *tables[k])) & 0xFFFF;
        upLeft[k] = rb;
        line[k] = static_cast<std::uint16_t>(left[k]);
    }
    int x = 1;
    if constexpr (N == 1 && Mode == LookupMode::Combined) {
        // Grey lines two samples at a time, one refill for both.
        for (; x + 1 < width; x += 2) {
            const int rb = above[x];
            left[0] = (Predict<Predictor>(left[0], rb, upLeft[0]) + NextDifference<Mode>(reader, cursor, *tables[0])) & 0xFFFF;
            line[x] = static_cast<std::uint16_t>(left[0]);
            const int rbNext = above[x + 1];
            left[0] = (Predict<Predictor>(left[0], rbNext, rb) + NextDifferenceAfterRefill(reader, cursor, *tables[0])) & 0xFFFF;
            upLeft[0] = rbNext;
            line[x + 1] = static_cast<std::uint16_t>(left[0]);
        }
    }
    for (; x < width; ++x) {
        for (int k = 0; k < N; ++k) {
            const int rb = above[x * N + k];
            const int prediction = Predict<Predictor>(left[k], rb, upLeft[k]);
            left[k] = (prediction + NextDifference<Mode>(reader, cursor, *tables[k])) & 0xFFFF;
            upLeft[k] = rb;
            line[x * N + k] = static_cast<std::uint16_t>(left[k]);
        }
    }
    reader.PutCursor(cursor);
}

struct LineFunctions {
    FirstLineFunction first = nullptr;
    LineFunction other = nullptr;
};

template <int N, LookupMode Mode>
LineFunctions LineFunctionsOf(int predictor)
{
    LineFunctions functions;
    functions.first = DecodeFirstLine<N, Mode>;
    switch (predictor) {
    case 1: functions.other = DecodeLine<1, N, Mode>; break;
    case 2: functions.other = DecodeLine<2, N, Mode>; break;
    case 3: functions.other = DecodeLine<3, N, Mode>; break;
    case 4: functions.other = DecodeLine<4, N, Mode>; break;
    case 5: functions.other = DecodeLine<5, N, Mode>; break;
    case 6: functions.other = DecodeLine<6, N, Mode>; break;
    default: functions.other = DecodeLine<7, N, Mode>; break;
    }
    return functions;
}

template <LookupMode Mode>
LineFunctions LineFunctionsOf(int components, int predictor)
{
    switch (components) {
    case 1: return LineFunctionsOf<1, Mode>(predictor);
    case 2: return LineFunctionsOf<2, Mode>(predictor);
    case 3: return LineFunctionsOf<3, Mode>(predictor);
    default: return LineFunctionsOf<4, Mode>(predictor);
    }
}

LineFunctions LineFunctionsFor(LookupMode mode, int components, int predictor)
{
    return mode == LookupMode::Split ? LineFunctionsOf<LookupMode::Split>(components, predictor)
                                     : LineFunctionsOf<LookupMode::Combined>(components, predictor);
}

// Writes a decoded line to a destination row: the scan's N components to their channels, shifted
// left by the point transform.
template <class Sample>
void WriteLine(const std::uint16_t* line, int width, int n, const std::array<int, kMaxScanComponents>& channelOf,
               int channels, int pointTransform, Sample* row)
{
    if (n == channels && std::is_sorted(channelOf.begin(), channelOf.begin() + n)) {
        for (int i = 0; i < width * n; ++i) {
            row[i] = static_cast<Sample>(line[i] << pointTransform);
        }
        return;
    }
    for (int k = 0; k < n; ++k) {
        Sample* out = row + channelOf[static_cast<std::size_t>(k)];
        for (int x = 0; x < width; ++x) {
            out[x * channels] = static_cast<Sample>(line[x * n + k] << pointTransform);
        }
    }
}

// One data unit of an MCU (T.81 A.2.3): its table and where its sample goes in its plane.
struct DataUnit {
    const HuffmanDecodeTable* table = nullptr;
    std::uint16_t* plane = nullptr;
    int stride = 0;
    int h = 0;          // column within the component's Hi columns of the MCU
    int v = 0;          // line within its Vi lines
    int columns = 1;    // Hi
    int lines = 1;      // Vi
};

using McuRowFunction = void (*)(BitReader& reader, const DataUnit* units, int unitCount, int mcuRow, int mcusPerRow,
                                bool intervalStart, int initial);

// One data unit's sample in the first MCU of a row: the first-row rule on the first line of each
// component in the first MCU row of an interval, Rb in every first column (T.81 H.1.2.1).
template <int Predictor>
int PredictFirstMcu(const DataUnit& unit, const std::uint16_t* sample, bool firstLine, int initial)
{
    const bool firstColumn = unit.h == 0;
    if (firstLine) {
        return firstColumn ? initial : sample[-1];
    }
    if (firstColumn) {
        return sample[-unit.stride];
    }
    return Predict<Predictor>(sample[-1], sample[-unit.stride], sample[-unit.stride - 1]);
}

// One row of MCUs: the first MCU with every rule, the others with the predictor or, on a first
// line, Ra.
template <int Predictor, LookupMode Mode>
void DecodeMcuRow(BitReader& reader, const DataUnit* units, int unitCount, int mcuRow, int mcusPerRow,
                  bool intervalStart, int initial)
{
    std::array<std::uint16_t*, kMaxUnits> samples;
    std::array<bool, kMaxUnits> firstLine;
    for (int u = 0; u < unitCount; ++u) {
        const DataUnit& unit = units[u];
        const std::size_t y = static_cast<std::size_t>(mcuRow * unit.lines + unit.v);
        samples[static_cast<std::size_t>(u)] = unit.plane + y * static_cast<std::size_t>(unit.stride) + unit.h;
        firstLine[static_cast<std::size_t>(u)] = intervalStart && unit.v == 0;
    }
    BitReader::Cursor cursor = RowCursor(reader);
    for (int u = 0; u < unitCount; ++u) {
        std::uint16_t* sample = samples[static_cast<std::size_t>(u)];
        const int prediction = PredictFirstMcu<Predictor>(units[u], sample, firstLine[static_cast<std::size_t>(u)], initial);
        *sample = static_cast<std::uint16_t>((prediction + NextDifference<Mode>(reader, cursor, *units[u].table)) & 0xFFFF);
    }
    for (int mcu = 1; mcu < mcusPerRow; ++mcu) {
        for (int u = 0; u < unitCount; ++u) {
            const DataUnit& unit = units[u];
            std::uint16_t* sample = samples[static_cast<std::size_t>(u)] += unit.columns;
            const std::ptrdiff_t stride = unit.stride;
            const int prediction = firstLine[static_cast<std::size_t>(u)]
                ? sample[-1]
                : Predict<Predictor>(sample[-1], sample[-stride], sample[-stride - 1]);
            *sample = static_cast<std::uint16_t>((prediction + NextDifference<Mode>(reader, cursor, *unit.table)) & 0xFFFF);
        }
    }
    reader.PutCursor(cursor);
}

template <LookupMode Mode>
McuRowFunction McuRowFunctionOf(int predictor)
{
    switch (predictor) {
    case 1: return DecodeMcuRow<1, Mode>;
    case 2: return DecodeMcuRow<2, Mode>;
    case 3: return DecodeMcuRow<3, Mode>;
    case 4: return DecodeMcuRow<4, Mode>;
    case 5: return DecodeMcuRow<5, Mode>;
    case 6: return DecodeMcuRow<6, Mode>;
    default: return DecodeMcuRow<7, Mode>;
    }
}

// Interleaves C lines of width samples, one after the other in lines, into row.
template <class Sample>
using InterleaveFunction = void (*)(const std::uint16_t* lines, std::size_t width, Sample* row);

template <class Sample, int C>
void Interleave(const std::uint16_t* lines, std::size_t width, Sample* row)
{
    for (std::size_t x = 0; x < width; ++x) {
        for (std::size_t c = 0; c < C; ++c) {
            row[x * C + c] = static_cast<Sample>(lines[c * width + x]);
        }
    }
}

template <class Sample>
InterleaveFunction<Sample> InterleaveFor(int channels)
{
    switch (channels) {
    case 1: return Interleave<Sample, 1>;
    case 2: return Interleave<Sample, 2>;
    case 3: return Interleave<Sample, 3>;
    default: return Interleave<Sample, 4>;
    }
}

}  // namespace

int LosslessDecoder::Decode(std::uint8_t* destination, std::ptrdiff_t step)
{
    const JpegFrame& frame = m_parser.Frame();
    m_planes.assign(frame.components.size(), Plane{});
    JpegScan scan;
    for (;;) {
        const int next = m_parser.NextScan(scan);
        if (next < 0) {
            return next;
        }
        if (next == 0) {
            break;
        }
        const int result = DecodeScan(scan, destination, step);
        if (result != kJpegOk) {
            return result;
        }
    }
    for (const Plane& plane : m_planes) {
        if (!plane.decoded) {
            return kJpegErrBadData;  // a component that no scan coded
        }
    }
    if (frame.precision <= 8) {
        WritePlanes<std::uint8_t>(destination, step);
    } else {
        WritePlanes<std::uint16_t>(destination, step);
    }
    return kJpegOk;
}

int LosslessDecoder::CheckScan(const JpegScan& scan) const
{
    const JpegFrame& frame = m_parser.Frame();
    // T.81 H.1.2.1 and Table H.1: Ss is a selection value 1 to 7 (0 only in hierarchical mode),
    // Se and Ah are 0, and Pt leaves at least one bit (the initial prediction is 2^(P-Pt-1)).
    if (scan.ss < 1 || scan.ss > 7 || scan.se != 0 || scan.ah != 0 || scan.al >= frame.precision) {
        return kJpegErrScan;
    }
    // T.81 B.2.3: at most 10 data units in an MCU of an interleaved scan.
    if (scan.components.size() > 1) {
        int units = 0;
        for (const JpegScanComponent& component : scan.components) {
            const JpegComponent& c = frame.components[static_cast<std::size_t>(component.component)];
            units += c.h * c.v;
        }
        if (units > kMaxUnits) {
            return kJpegErrScan;
        }
    }
    for (const JpegScanComponent& component : scan.components) {
        if (m_parser.DcTable(component.dcTable) == nullptr) {
            return kJpegErrHuffmanTable;
        }
    }
    return kJpegOk;
}

int LosslessDecoder::RowsPerInterval(int mcusPerRow, int mcuRows) const
{
    const int restartInterval = m_parser.RestartInterval();
    if (restartInterval == 0) {
        return mcuRows;
    }
    // The first-row rule after each restart (T.81 H.1.2.1) needs intervals of whole MCU rows.
    return restartInterval % mcusPerRow == 0 ? restartInterval / mcusPerRow : 0;
}

int LosslessDecoder::DecodeScan(const JpegScan& scan, std::uint8_t* destination, std::ptrdiff_t step)
{
    const int check = CheckScan(scan);
    if (check != kJpegOk) {
        return check;
    }
    const JpegFrame& frame = m_parser.Frame();
    const std::size_t start = m_parser.Position();
    BitReader reader(m_parser.Data().subspan(start));
    const int result = frame.hmax == 1 && frame.vmax == 1 ? DecodeRows(scan, reader, destination, step)
                                                           : DecodeIntoPlanes(scan, reader);
    if (result != kJpegOk) {
        return result;
    }
    if (RowFailed(reader)) {
        return kJpegErrBadData;
    }
    m_parser.SetPosition(start + reader.FindMarker());
    return kJpegOk;
}

int LosslessDecoder::DecodeRows(const JpegScan& scan, BitReader& reader, std::uint8_t* destination, std::ptrdiff_t step)
{
    const int result = m_parser.Frame().precision <= 8 ? DecodeRowsOf<std::uint8_t>(scan, reader, destination, step)
                                                       : DecodeRowsOf<std::uint16_t>(scan, reader, destination, step);
    if (result == kJpegOk) {
        for (const JpegScanComponent& component : scan.components) {
            Plane& plane = m_planes[static_cast<std::size_t>(component.component)];
            plane.inPlane = false;
            plane.decoded = true;
        }
    }
    return result;
}

template <class Sample>
int LosslessDecoder::DecodeRowsOf(const JpegScan& scan, BitReader& reader, std::uint8_t* destination, std::ptrdiff_t step)
{
    const JpegFrame& frame = m_parser.Frame();
    const int width = frame.width;
    const int n = static_cast<int>(scan.components.size());
    const int channels = static_cast<int>(frame.components.size());
    const int rowsPerInterval = RowsPerInterval(width, frame.height);
    if (rowsPerInterval == 0) {
        return kJpegErrScan;
    }
    Tables tables{};
    std::array<int, kMaxScanComponents> channelOf{};
    bool inFrameOrder = n == channels;
    for (int k = 0; k < n; ++k) {
        const JpegScanComponent& component = scan.components[static_cast<std::size_t>(k)];
        tables[static_cast<std::size_t>(k)] = m_parser.DcTable(component.dcTable);
        channelOf[static_cast<std::size_t>(k)] = component.component;
        inFrameOrder = inFrameOrder && component.component == k;
    }
    const LineFunctions decode = LineFunctionsFor(ModeOf(tables, n), n, scan.ss);
    // 16-bit samples without a point transform are their own reconstructed values: the lines are
    // the destination's rows. Otherwise two lines of reconstructed values alternate.
    const bool straight = sizeof(Sample) == 2 && scan.al == 0 && inFrameOrder;
    const std::size_t lineSize = static_cast<std::size_t>(width) * static_cast<std::size_t>(n);
    std::vector<std::uint16_t> lines(straight ? 0 : 2 * lineSize);
    const int initial = 1 << (frame.precision - scan.al - 1);
    int restarts = 0;
    for (int y = 0; y < frame.height; ++y) {
        const bool intervalStart = y % rowsPerInterval == 0;
        if (intervalStart && y > 0) {
            const int result = Restart(reader, restarts++);
            if (result != kJpegOk) {
                return result;
            }
        }
        Sample* row = reinterpret_cast<Sample*>(destination + y * step);
        std::uint16_t* line = straight ? reinterpret_cast<std::uint16_t*>(row) : lines.data() + (y & 1) * lineSize;
        if (intervalStart) {
            decode.first(reader, tables, line, width, initial);
        } else {
            const std::uint16_t* above = straight ? reinterpret_cast<const std::uint16_t*>(destination + (y - 1) * step)
                                                  : lines.data() + ((y - 1) & 1) * lineSize;
            decode.other(reader, tables, above, line, width);
        }
        if (RowFailed(reader)) {
            return kJpegErrBadData;
        }
        if (!straight) {
            WriteLine(line, width, n, channelOf, channels, scan.al, row);
        }
    }
    return kJpegOk;
}

void LosslessDecoder::AllocatePlanes()
{
    const JpegFrame& frame = m_parser.Frame();
    const int mcusPerRow = (frame.width + frame.hmax - 1) / frame.hmax;
    const int mcuRows = (frame.height + frame.vmax - 1) / frame.vmax;
    for (std::size_t i = 0; i < m_planes.size(); ++i) {
        Plane& plane = m_planes[i];
        if (!plane.samples.empty()) {
            continue;
        }
        const JpegComponent& component = frame.components[i];
        // Room for the padded MCU grid of an interleaved scan (T.81 A.2.3).
        plane.stride = mcusPerRow * component.h;
        plane.samples.assign(static_cast<std::size_t>(plane.stride) * static_cast<std::size_t>(mcuRows * component.v), 0);
    }
}

int LosslessDecoder::DecodeIntoPlanes(const JpegScan& scan, BitReader& reader)
{
    const JpegFrame& frame = m_parser.Frame();
    AllocatePlanes();
    const bool interleaved = scan.components.size() > 1;
    // The flat list of the MCU's data units in coding order (T.81 A.2.3): component by component,
    // each one's Vi lines of Hi samples. A non-interleaved scan has one unit per MCU and one sample
    // per MCU over the component's own size (T.81 A.2.2).
    std::array<DataUnit, kMaxUnits> units{};
    int unitCount = 0;
    bool split = false;
    for (const JpegScanComponent& source : scan.components) {
        const JpegComponent& component = frame.components[static_cast<std::size_t>(source.component)];
        Plane& plane = m_planes[static_cast<std::size_t>(source.component)];
        const HuffmanDecodeTable* table = m_parser.DcTable(source.dcTable);
        split = split || table->Mode() == LookupMode::Split;
        const int columns = interleaved ? component.h : 1;
        const int lines = interleaved ? component.v : 1;
        for (int v = 0; v < lines; ++v) {
            for (int h = 0; h < columns; ++h) {
                units[static_cast<std::size_t>(unitCount++)] = {table, plane.samples.data(), plane.stride, h, v, columns, lines};
            }
        }
    }
    const JpegComponent& first = frame.components[static_cast<std::size_t>(scan.components[0].component)];
    const int mcusPerRow = interleaved ? (frame.width + frame.hmax - 1) / frame.hmax : first.width;
    const int mcuRows = interleaved ? (frame.height + frame.vmax - 1) / frame.vmax : first.height;
    const int rowsPerInterval = RowsPerInterval(mcusPerRow, mcuRows);
    if (rowsPerInterval == 0) {
        return kJpegErrScan;
    }
    const McuRowFunction decodeMcuRow = split ? McuRowFunctionOf<LookupMode::Split>(scan.ss)
                                              : McuRowFunctionOf<LookupMode::Combined>(scan.ss);
    const int initial = 1 << (frame.precision - scan.al - 1);
    int restarts = 0;
    for (int mcuRow = 0; mcuRow < mcuRows; ++mcuRow) {
        const bool intervalStart = mcuRow % rowsPerInterval == 0;
        if (intervalStart && mcuRow > 0) {
            const int result = Restart(reader, restarts++);
            if (result != kJpegOk) {
                return result;
            }
        }
        decodeMcuRow(reader, units.data(), unitCount, mcuRow, mcusPerRow, intervalStart, initial);
        if (RowFailed(reader)) {
            return kJpegErrBadData;
        }
    }
    for (const JpegScanComponent& source : scan.components) {
        Plane& plane = m_planes[static_cast<std::size_t>(source.component)];
        plane.pointTransform = scan.al;
        plane.inPlane = true;
        plane.decoded = true;
    }
    return kJpegOk;
}

int LosslessDecoder::Restart(BitReader& reader, int restartCount) const
{
    if (RowFailed(reader)) {
        return kJpegErrBadData;
    }
    // T.81 B.2.1: RSTm markers count modulo 8; a missing or wrong one is refused, not resynchronised.
    const std::span<const std::uint8_t> data = m_parser.Data().subspan(m_parser.Position());
    const std::size_t marker = reader.FindMarker();
    if (marker + 1 >= data.size() || data[marker + 1] != kRestartMarker0 + (restartCount & 7)) {
        return kJpegErrRestart;
    }
    reader.RestartAt(marker + 2);
    return kJpegOk;
}

template <class Sample>
void LosslessDecoder::WritePlanes(std::uint8_t* destination, std::ptrdiff_t step) const
{
    const JpegFrame& frame = m_parser.Frame();
    const int channels = static_cast<int>(m_planes.size());
    const std::size_t width = static_cast<std::size_t>(frame.width);
    // Sub-sampled components are repeated over the pixels they cover: each plane line is widened
    // to the frame's width once, with each pixel's column worked out once, then the widened lines
    // are interleaved into every row they cover.
    std::vector<int> columns(static_cast<std::size_t>(channels) * width);
    std::vector<std::uint16_t> widened(static_cast<std::size_t>(channels) * width);
    std::array<int, kMaxScanComponents> widenedLine;
    widenedLine.fill(-1);
    for (int c = 0; c < channels; ++c) {
        const JpegComponent& component = frame.components[static_cast<std::size_t>(c)];
        for (std::size_t x = 0; x < width; ++x) {
            columns[static_cast<std::size_t>(c) * width + x] = static_cast<int>(x) * component.h / frame.hmax;
        }
    }
    const bool allInPlanes = std::all_of(m_planes.begin(), m_planes.end(), [](const Plane& plane) { return plane.inPlane; });
    const InterleaveFunction<Sample> interleave = InterleaveFor<Sample>(channels);
    for (int y = 0; y < frame.height; ++y) {
        Sample* row = reinterpret_cast<Sample*>(destination + y * step);
        for (int c = 0; c < channels; ++c) {
            const Plane& plane = m_planes[static_cast<std::size_t>(c)];
            if (!plane.inPlane) {
                continue;
            }
            const int planeY = y * frame.components[static_cast<std::size_t>(c)].v / frame.vmax;
            std::uint16_t* line = widened.data() + static_cast<std::size_t>(c) * width;
            if (planeY != widenedLine[static_cast<std::size_t>(c)]) {
                const std::uint16_t* source = plane.samples.data() + static_cast<std::size_t>(planeY) * static_cast<std::size_t>(plane.stride);
                const int* column = columns.data() + static_cast<std::size_t>(c) * width;
                for (std::size_t x = 0; x < width; ++x) {
                    line[x] = static_cast<std::uint16_t>(source[column[x]] << plane.pointTransform);
                }
                widenedLine[static_cast<std::size_t>(c)] = planeY;
            }
            if (!allInPlanes) {
                Sample* out = row + c;
                for (std::size_t x = 0; x < width; ++x) {
                    out[x * static_cast<std::size_t>(channels)] = static_cast<Sample>(line[x]);
                }
            }
        }
        if (allInPlanes) {
            interleave(widened.data(), width, row);
        }
    }
}

}  // namespace t81
