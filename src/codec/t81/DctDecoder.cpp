// The DCT decoder: coefficient planes, scans in stream order, then reconstruction at the frame's
// precision.
#include "codec/t81/DctDecoder.h"

#include "codec/t81/BitReader.h"
#include "codec/t81/DctSamplePlane.h"
#include "codec/t81/DctSampleWriter.h"
#include "codec/t81/DctScanDecoder.h"
#include "codec/t81/InverseDct.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegColor.h"

#include <new>

namespace t81 {

int DctDecoder::Decode(std::uint8_t* destination, std::ptrdiff_t step, int streamColor, int outputColor)
{
    const JpegFrame& frame = m_parser.Frame();
    // Only Reconstruct<12> is instantiated, so every other precision is refused before any buffer
    // is allocated.
    if (frame.precision != 12) {
        return kJpegNotImplemented;
    }
    try {
        // Rounded-up MCU counts: width 100 with hmax 2 spans 16 samples per MCU, giving (100 + 15)
        // / 16 = 7 MCUs per line; each component then gets h blocks across and v blocks down per
        // MCU.
        const int mcusPerLine = (frame.width + 8 * frame.hmax - 1) / (8 * frame.hmax);
        const int mcuRows = (frame.height + 8 * frame.vmax - 1) / (8 * frame.vmax);
        m_coefficients.assign(frame.components.size(), DctCoefficientPlane{});
        for (std::size_t i = 0; i < frame.components.size(); ++i) {
            DctCoefficientPlane& plane = m_coefficients[i];
            plane.blocksPerLine = mcusPerLine * frame.components[i].h;
            plane.blockRows = mcuRows * frame.components[i].v;
            // Planes start at zero because a progressive scan fills only its band and an EOB
            // leaves the rest of a block unwritten, so every coefficient that no scan codes must
            // read as zero.
            plane.coefficients.assign(static_cast<std::size_t>(plane.blocksPerLine) * static_cast<std::size_t>(plane.blockRows) * 64, 0);
        }
        // Reset on each call so that quantisers and coded flags from an earlier decode never carry
        // over.
        m_quantisers.assign(frame.components.size(), {});
        m_coded.assign(frame.components.size(), false);
        const int result = DecodeScans();
        if (result != kJpegOk) {
            return result;
        }
        return Reconstruct<12>(destination, step, streamColor, outputColor);
    } catch (const std::bad_alloc&) {
        return kJpegErrAlloc;
    }
}

int DctDecoder::DecodeScans()
{
    DctScanDecoder scanDecoder(m_parser, m_coefficients);
    JpegScan scan;
    for (;;) {
        // NextScan gives a negative code on error, 0 when no scan is left, and otherwise fills
        // scan.
        const int next = m_parser.NextScan(scan);
        if (next < 0) {
            return next;
        }
        if (next == 0) {
            break;
        }
        // Tables are latched before the scan is decoded, so a DQT segment read before this scan
        // applies to the components first coded in it.
        const int quant = LatchQuantTables(scan);
        if (quant != kJpegOk) {
            return quant;
        }
        const std::size_t start = m_parser.Position();
        // The bit reader sees the data from the scan's first entropy-coded byte; FindMarker gives
        // the marker that ends the scan as an offset from that start, and the parser resumes there
        // for the next NextScan call.
        BitReader reader(m_parser.Data().subspan(start));
        const int result = scanDecoder.Decode(scan, reader);
        if (result != kJpegOk) {
            return result;
        }
        // A scan that read past its data or met an undecodable code is rejected even when the scan
        // decoder itself returned success.
        if (reader.Overran() || reader.BadCode()) {
            return kJpegErrBadData;
        }
        m_parser.SetPosition(start + reader.FindMarker());
    }
    for (const bool coded : m_coded) {
        if (!coded) {
            return kJpegErrBadData;  // a component that no scan coded
        }
    }
    return kJpegOk;
}

int DctDecoder::LatchQuantTables(const JpegScan& scan)
{
    if (m_parser.QuantTableResult() != kJpegOk) {
        return m_parser.QuantTableResult();
    }
    const JpegFrame& frame = m_parser.Frame();
    for (const JpegScanComponent& component : scan.components) {
        const std::size_t index = static_cast<std::size_t>(component.component);
        // A component already latched keeps its first table, so a later DQT segment redefining
        // that table id does not change its dequantisation.
        if (m_coded[index]) {
            continue;
        }
        const JpegQuantTable* table = m_parser.QuantTable(frame.components[index].quantTable);
        if (table == nullptr) {
            return kJpegErrQuantTable;
        }
        m_quantisers[index] = table->values;
        m_coded[index] = true;
    }
    return kJpegOk;
}

template <int Precision>
int DctDecoder::Reconstruct(std::uint8_t* destination, std::ptrdiff_t step, int streamColor, int outputColor) const
{
    const JpegFrame& frame = m_parser.Frame();
    std::vector<DctSamplePlane> planes(frame.components.size());
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const DctCoefficientPlane& coefficients = m_coefficients[i];
        DctSamplePlane& plane = planes[i];
        plane.stride = coefficients.blocksPerLine * 8;
        plane.lines = coefficients.blockRows * 8;
        plane.samples.assign(static_cast<std::size_t>(plane.stride) * static_cast<std::size_t>(plane.lines), 0);
        // Only the blocks that hold samples of the component are transformed (T.81 A.2.4).
        const int blockColumns = (frame.components[i].width + 7) / 8;
        const int blockRows = (frame.components[i].height + 7) / 8;
        for (int row = 0; row < blockRows; ++row) {
            for (int column = 0; column < blockColumns; ++column) {
                // Block (column, row) writes its 8x8 samples from plane row 8 * row and column 8 *
                // column, lines stride samples apart.
                std::uint16_t* output = plane.samples.data() +
                    (static_cast<std::size_t>(row) * 8 * static_cast<std::size_t>(plane.stride) + static_cast<std::size_t>(column) * 8);
                InverseDct<Precision>::Transform(coefficients.Block(column, row), m_quantisers[i], output, plane.stride);
            }
        }
    }
    using Writer = DctSampleWriter<Precision>;
    // Only YCbCr to RGB and YCCK to CMYK are converted; any other pairing passes the components
    // through unchanged.
    typename Writer::Conversion conversion = Writer::Conversion::None;
    if (streamColor == kColorYCbCr && outputColor == kColorRgb) {
        conversion = Writer::Conversion::YCbCrToRgb;
    } else if (streamColor == kColorYcck && outputColor == kColorCmyk) {
        conversion = Writer::Conversion::YcckToCmyk;
    }
    Writer(frame, planes, conversion).Write(destination, step);
    return kJpegOk;
}

}  // namespace t81
