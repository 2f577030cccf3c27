// The codec's decoder: header checks, the choice of engine, destination checks.
#include "codec/t81/JpegDecoder.h"

#include "codec/t81/CMemBuffInput.h"
#include "codec/t81/DctDecoder.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegColor.h"
#include "codec/t81/JpegParser.h"
#include "codec/t81/LibjpegDecoder.h"
#include "codec/t81/LosslessDecoder.h"

namespace t81 {

namespace {

// Equal factors on every component, including a lone grey component, give 444. Exactly three
// components with the first at 2x1 and the others 1x1 give 422, and the first at 2x2 gives 411.
// Anything else gives Other. Example: factors 2x2, 1x1, 1x1 make same false and othersFull true,
// so the result is 411.
int SamplingOf(const JpegFrame& frame)
{
    const auto& components = frame.components;
    bool same = true;
    for (const JpegComponent& component : components) {
        same = same && component.h == components[0].h && component.v == components[0].v;
    }
    if (same) {
        return kSampling444;
    }
    // othersFull starts false unless there are exactly three components, so a four-component frame
    // with unequal factors always ends as Other.
    bool othersFull = components.size() == 3;
    for (std::size_t i = 1; i < components.size(); ++i) {
        othersFull = othersFull && components[i].h == 1 && components[i].v == 1;
    }
    if (othersFull && components[0].h == 2 && components[0].v == 1) {
        return kSampling422;
    }
    if (othersFull && components[0].h == 2 && components[0].v == 2) {
        return kSampling411;
    }
    return kSamplingOther;
}

// The colour space of a frame that libjpeg-turbo does not read: lossless samples are not colour
// transformed; a 12-bit DCT frame follows the Adobe marker when there is one.
int ColorOf(const JpegParser& parser)
{
    const JpegFrame& frame = parser.Frame();
    switch (frame.components.size()) {
    case 1: return kColorGray;
    case 3:
        if (frame.process == kProcessLossless) {
            return kColorRgb;
        }
        // Three DCT components count as RGB only when an Adobe segment carries transform flag 0.
        // Otherwise, including when no Adobe segment was seen, they count as YCbCr.
        return parser.HasAdobe() && parser.AdobeTransform() == 0 ? kColorRgb : kColorYCbCr;
    case 4:
        if (frame.process == kProcessLossless) {
            return kColorCmyk;
        }
        // With four DCT components, flag 2 gives YCCK, and any other flag or no Adobe segment
        // gives CMYK.
        return parser.HasAdobe() && parser.AdobeTransform() == 2 ? kColorYcck : kColorCmyk;
    // A count of 2, or any count other than 1, 3 or 4, has no colour space.
    default: return kColorUnknown;
    }
}

// Ceiling division for positive b. Example: 17 samples in blocks of 8 give (17 + 7) / 8 = 3
// blocks.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b)
{
    return (a + b - 1) / b;
}

}  // namespace

JpegDecoder::JpegDecoder() = default;
JpegDecoder::~JpegDecoder() = default;

// Keeps only a view of the remaining bytes and drops any parser and libjpeg state from an earlier
// stream. ReadHeader must therefore run again before SetDestination or ReadData.
int JpegDecoder::SetSource(CMemBuffInput& input)
{
    m_data = input.Remaining();
    m_parser.reset();
    m_libjpeg.reset();
    return kJpegOk;
}

int JpegDecoder::ReadHeader(int& width, int& height, int& channels, int& color, int& sampling, int& precision)
{
    // Every call builds a fresh parser over the whole data, so a repeated ReadHeader starts again
    // from SOI.
    m_parser = std::make_unique<JpegParser>(m_data);
    int result = m_parser->ReadHeader();
    if (result != kJpegOk) {
        return result;
    }
    // The size check runs before any engine is created, so an oversized or truncated frame is
    // refused without further work.
    result = CheckDataCanHoldFrame();
    if (result != kJpegOk) {
        return result;
    }
    const JpegFrame& frame = m_parser->Frame();
    color = ColorOf(*m_parser);
    // Only 8-bit DCT frames get a libjpeg decoder. Lossless and 12-bit frames leave m_libjpeg
    // null, and ReadData uses that to choose our own engines.
    if (frame.process != kProcessLossless && frame.precision == 8) {
        m_libjpeg = std::make_unique<LibjpegDecoder>();
        result = m_libjpeg->ReadHeader(m_data, color);
        if (result != kJpegOk) {
            return result;
        }
    }
    width = frame.width;
    height = frame.height;
    channels = static_cast<int>(frame.components.size());
    sampling = SamplingOf(frame);
    precision = frame.precision;
    return kJpegOk;
}

// Refuses a frame whose declared units cannot fit in the bytes that follow the header. Example: a
// baseline frame with three 64x64 components has 3 * 8 * 8 = 192 blocks, which need 384 bits, so
// it needs at least 48 bytes.
int JpegDecoder::CheckDataCanHoldFrame() const
{
    const JpegFrame& frame = m_parser->Frame();
    // ReadHeader leaves the parser at the first SOS marker, unread, so this counts every byte from
    // that marker to the end of the data.
    const std::int64_t bits = 8 * static_cast<std::int64_t>(m_data.size() - m_parser->Position());
    std::int64_t units = 0;
    for (const JpegComponent& component : frame.components) {
        units += frame.process == kProcessLossless
            ? std::int64_t{component.width} * component.height
            : CeilDiv(component.width, 8) * CeilDiv(component.height, 8);
    }
    // Every lossless sample takes at least one bit (its difference code); every block of a
    // sequential DCT scan at least two (DC difference and end of block), and every block at
    // least one in the first DC scan of a progressive frame.
    const std::int64_t bitsPerUnit = frame.process == kProcessLossless || frame.process == kProcessProgressive ? 1 : 2;
    if (units * bitsPerUnit > bits) {
        return kJpegErrFrame;
    }
    // Samples above 8 bits take two bytes. Example: a 1000x1000 frame with three 12-bit components
    // needs 6,000,000 bytes, well under kMaxImageBytes.
    const std::int64_t bytesPerSample = frame.precision > 8 ? 2 : 1;
    const std::int64_t imageBytes = std::int64_t{frame.width} * frame.height *
                                    static_cast<std::int64_t>(frame.components.size()) * bytesPerSample;
    return imageBytes <= kMaxImageBytes ? kJpegOk : kJpegErrFrame;
}

// The pointer refers into the stream's own bytes, so it is valid only while those bytes live. It
// is null before ReadHeader.
void JpegDecoder::Comment(const std::uint8_t*& data, int& size) const
{
    if (!m_parser || m_parser->Comment().empty()) {
        data = nullptr;
        size = 0;
        return;
    }
    data = m_parser->Comment().data();
    size = static_cast<int>(m_parser->Comment().size());
}

// Returns 0 before any ReadHeader.
int JpegDecoder::Mode() const
{
    return m_parser ? m_parser->Frame().process : 0;
}

// A scale is honoured only for 8-bit DCT frames, and any other value means full size. Example: an
// 8-bit 1001x600 frame at scale 4 expects 250x150, by integer division. A frame that divides to 0
// is refused by the width and height checks.
int JpegDecoder::SetDestination(std::uint8_t* buffer, int step, int width, int height, int channels, int color,
                                int precision, int scale)
{
    if (!m_parser) {
        return kJpegErrParams;
    }
    const JpegFrame& frame = m_parser->Frame();
    const int divisor = frame.process != kProcessLossless && frame.precision == 8 && (scale == 2 || scale == 4 || scale == 8)
        ? scale
        : 1;
    // Frames above 8 bits, meaning 12-bit DCT or lossless 9 to 16, need precision 16. All others,
    // lossless 2 to 8 included, need 8.
    const int expectedPrecision = frame.precision > 8 ? 16 : 8;
    // Each row must fit in step. Example: width 250 with three 8-bit channels needs step of at
    // least 750.
    const std::int64_t rowBytes = std::int64_t{width} * channels * (expectedPrecision / 8);
    if (buffer == nullptr || width != frame.width / divisor || height != frame.height / divisor || width < 1 ||
        height < 1 || channels != static_cast<int>(frame.components.size()) || precision != expectedPrecision ||
        step < rowBytes) {
        return kJpegErrParams;
    }
    m_destination = buffer;
    m_step = step;
    m_width = width;
    m_height = height;
    m_channels = channels;
    m_outputColor = color;
    m_scale = divisor;
    return kJpegOk;
}

// Needs a successful ReadHeader and SetDestination, otherwise it returns -3. Lossless frames go to
// LosslessDecoder, 12-bit DCT frames go to DctDecoder with the source colour from ColorOf, and
// 8-bit frames go to libjpeg.
int JpegDecoder::ReadData()
{
    if (!m_parser || m_destination == nullptr) {
        return kJpegErrParams;
    }
    const JpegFrame& frame = m_parser->Frame();
    if (frame.process == kProcessLossless) {
        LosslessDecoder decoder(*m_parser);
        return decoder.Decode(m_destination, m_step);
    }
    // The lossless case returned above, so a null m_libjpeg here means a 12-bit DCT frame.
    if (!m_libjpeg) {
        DctDecoder decoder(*m_parser);
        return decoder.Decode(m_destination, m_step, ColorOf(*m_parser), m_outputColor);
    }
    // The chosen DCT variant applies only at full size; scaled decodes always use variant 0.
    const int variant = m_scale == 1 ? m_dctVariant : 0;
    return m_libjpeg->Decode(m_destination, m_step, m_width, m_height, m_channels, m_outputColor, m_scale, variant);
}

}  // namespace t81
