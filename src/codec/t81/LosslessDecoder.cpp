// The lossless process decoder: scan checks, the one-component predictor-1 path straight into the
// destination, and the general path (any predictor, interleaving, sampling, restarts) through
// per-component planes of reconstructed samples.
#include "codec/t81/LosslessDecoder.h"

#include "codec/t81/BitReader.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/LosslessPredictor.h"

#include <algorithm>

namespace t81 {

namespace {

constexpr int kRestartMarker0 = 0xD0;

// Checks made once per row: supplied zero bits consumed, or a code without a table entry.
bool RowFailed(const BitReader& reader)
{
    return reader.Overran() || reader.BadCode();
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
        if (units > 10) {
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

bool LosslessDecoder::UsesDirectPath(const JpegScan& scan) const
{
    return m_parser.Frame().components.size() == 1 && scan.ss == 1 && m_parser.RestartInterval() == 0;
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
    int result = kJpegOk;
    if (UsesDirectPath(scan)) {
        const HuffmanDecodeTable& table = *m_parser.DcTable(scan.components[0].dcTable);
        const int initial = 1 << (frame.precision - scan.al - 1);
        result = frame.precision <= 8
            ? DecodeDirect<std::uint8_t>(reader, table, destination, step, initial, scan.al)
            : DecodeDirect<std::uint16_t>(reader, table, destination, step, initial, scan.al);
        m_planes[0].inPlane = false;
        m_planes[0].decoded = true;
    } else {
        result = DecodeIntoPlanes(scan, reader);
    }
    if (result == kJpegOk && RowFailed(reader)) {
        result = kJpegErrBadData;
    }
    if (result != kJpegOk) {
        return result;
    }
    m_parser.SetPosition(start + reader.FindMarker());
    return kJpegOk;
}

template <class Sample>
int LosslessDecoder::DecodeDirect(BitReader& reader, const HuffmanDecodeTable& table, std::uint8_t* destination,
                                  std::ptrdiff_t step, int initial, int pointTransform) const
{
    const JpegFrame& frame = m_parser.Frame();
    const int width = frame.width;
    int above = initial;  // the first row starts from 2^(P-Pt-1), every other row from Rb
    for (int y = 0; y < frame.height; ++y) {
        Sample* row = reinterpret_cast<Sample*>(destination + y * step);
        reader.Refill();
        int ra = (above + reader.DecodeDifference(table)) & 0xFFFF;
        above = ra;
        row[0] = static_cast<Sample>(ra << pointTransform);
        for (int x = 1; x < width; ++x) {
            if (reader.Count() < 32) {
                reader.Refill();
            }
            ra = (ra + reader.DecodeDifference(table)) & 0xFFFF;
            row[x] = static_cast<Sample>(ra << pointTransform);
        }
        if (RowFailed(reader)) {
            return kJpegErrBadData;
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
    std::vector<ScanComponent> components;
    for (const JpegScanComponent& source : scan.components) {
        ScanComponent component;
        component.index = source.component;
        component.table = m_parser.DcTable(source.dcTable);
        if (interleaved) {
            component.h = frame.components[static_cast<std::size_t>(source.component)].h;
            component.v = frame.components[static_cast<std::size_t>(source.component)].v;
        }
        components.push_back(std::move(component));
    }
    // A non-interleaved scan has one sample per MCU over the component's own size (T.81 A.2.2).
    const JpegComponent& first = frame.components[static_cast<std::size_t>(components[0].index)];
    const int mcusPerRow = interleaved ? (frame.width + frame.hmax - 1) / frame.hmax : first.width;
    const int mcuRows = interleaved ? (frame.height + frame.vmax - 1) / frame.vmax : first.height;
    const int restartInterval = m_parser.RestartInterval();
    // The first-row rule after each restart (T.81 H.1.2.1) needs intervals of whole MCU rows.
    if (restartInterval % mcusPerRow != 0) {
        return kJpegErrScan;
    }
    const int rowsPerInterval = restartInterval == 0 ? mcuRows : restartInterval / mcusPerRow;
    for (ScanComponent& component : components) {
        component.differences.assign(static_cast<std::size_t>(component.v * mcusPerRow * component.h), 0);
    }
    const int initial = 1 << (frame.precision - scan.al - 1);
    const UndifferenceRowFunction undifference = UndifferenceFor(scan.ss);
    int restarts = 0;
    for (int mcuRow = 0; mcuRow < mcuRows; ++mcuRow) {
        const bool intervalStart = mcuRow % rowsPerInterval == 0;
        if (intervalStart && mcuRow > 0) {
            const int result = Restart(reader, restarts++);
            if (result != kJpegOk) {
                return result;
            }
        }
        DecodeMcuRow(reader, components, mcusPerRow);
        if (RowFailed(reader)) {
            return kJpegErrBadData;
        }
        for (const ScanComponent& component : components) {
            Plane& plane = m_planes[static_cast<std::size_t>(component.index)];
            const int width = mcusPerRow * component.h;
            for (int v = 0; v < component.v; ++v) {
                const int y = mcuRow * component.v + v;
                std::uint16_t* row = plane.samples.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(plane.stride);
                const std::int32_t* differences = component.differences.data() + static_cast<std::size_t>(v * width);
                if (intervalStart && v == 0) {
                    UndifferenceFirstRow(differences, row, width, initial);
                } else {
                    undifference(differences, row - plane.stride, row, width);
                }
            }
        }
    }
    for (const ScanComponent& component : components) {
        Plane& plane = m_planes[static_cast<std::size_t>(component.index)];
        plane.pointTransform = scan.al;
        plane.inPlane = true;
        plane.decoded = true;
    }
    return kJpegOk;
}

void LosslessDecoder::DecodeMcuRow(BitReader& reader, std::vector<ScanComponent>& components, int mcusPerRow) const
{
    if (components.size() == 1) {
        ScanComponent& component = components[0];
        const HuffmanDecodeTable& table = *component.table;
        std::int32_t* differences = component.differences.data();
        for (int x = 0; x < mcusPerRow; ++x) {
            if (reader.Count() < 32) {
                reader.Refill();
            }
            differences[x] = reader.DecodeDifference(table);
        }
        return;
    }
    // T.81 A.2.3: within an MCU, each component's Hi x Vi samples in row order, component by component.
    for (int mcu = 0; mcu < mcusPerRow; ++mcu) {
        for (ScanComponent& component : components) {
            const int width = mcusPerRow * component.h;
            for (int v = 0; v < component.v; ++v) {
                std::int32_t* differences = component.differences.data() + static_cast<std::size_t>(v * width + mcu * component.h);
                for (int h = 0; h < component.h; ++h) {
                    if (reader.Count() < 32) {
                        reader.Refill();
                    }
                    differences[h] = reader.DecodeDifference(*component.table);
                }
            }
        }
    }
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
    for (int c = 0; c < channels; ++c) {
        const Plane& plane = m_planes[static_cast<std::size_t>(c)];
        if (!plane.inPlane) {
            continue;
        }
        const JpegComponent& component = frame.components[static_cast<std::size_t>(c)];
        const bool fullSize = component.h == frame.hmax && component.v == frame.vmax;
        for (int y = 0; y < frame.height; ++y) {
            // Sub-sampled components are repeated over the pixels they cover.
            const int planeY = fullSize ? y : y * component.v / frame.vmax;
            const std::uint16_t* source = plane.samples.data() + static_cast<std::size_t>(planeY) * static_cast<std::size_t>(plane.stride);
            Sample* row = reinterpret_cast<Sample*>(destination + y * step) + c;
            if (fullSize) {
                for (int x = 0; x < frame.width; ++x) {
                    row[x * channels] = static_cast<Sample>(source[x] << plane.pointTransform);
                }
            } else {
                for (int x = 0; x < frame.width; ++x) {
                    row[x * channels] = static_cast<Sample>(source[x * component.h / frame.hmax] << plane.pointTransform);
                }
            }
        }
    }
}

}  // namespace t81
