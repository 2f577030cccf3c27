// libjpeg-turbo glue: a memory source, the error manager that jumps back here, colour conversion
// and scaling chosen from the codec's codes, rows copied into the caller's layout.
#include "codec/t81/LibjpegDecoder.h"

#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegColor.h"
#include "codec/t81/LibjpegErrorManager.h"

#include <cstring>

namespace t81 {

// Keeps the error manager and the decompress object in one heap allocation, so the err pointer set
// in the constructor and the jump buffer stay at fixed addresses for the decoder's whole life.
struct LibjpegDecoder::State {
    LibjpegErrorManager errors;
    jpeg_decompress_struct info;
    // Whether jpeg_create_decompress has run: the destructor destroys only a created object, and
    // Decode refuses to run before a ReadHeader.
    bool created = false;
};

namespace {

int ColorCodeOf(J_COLOR_SPACE space)
{
    switch (space) {
    case JCS_GRAYSCALE: return kColorGray;
    case JCS_RGB: return kColorRgb;
    case JCS_YCbCr: return kColorYCbCr;
    case JCS_CMYK: return kColorCmyk;
    case JCS_YCCK: return kColorYcck;
    default: return kColorUnknown;
    }
}

// Any other outputColor, including 0, keeps the stream's own colour space, so the library does no
// conversion.
J_COLOR_SPACE OutputSpaceOf(int outputColor, J_COLOR_SPACE streamSpace)
{
    switch (outputColor) {
    case kColorGray: return JCS_GRAYSCALE;
    case kColorRgb: return JCS_RGB;
    case kColorCmyk: return JCS_CMYK;
    default: return streamSpace;
    }
}

J_DCT_METHOD DctMethodOf(int variant)
{
    switch (variant) {
    case 1: return JDCT_IFAST;
    case 2: return JDCT_FLOAT;
    default: return JDCT_ISLOW;
    }
}

}  // namespace

LibjpegDecoder::LibjpegDecoder() : m_state(std::make_unique<State>())
{
    // The error manager must be in place before jpeg_create_decompress, which ReadHeader calls,
    // because creation itself can report errors.
    m_state->info.err = InstallLibjpegErrors(m_state->errors);
}

LibjpegDecoder::~LibjpegDecoder()
{
    if (m_state->created) {
        jpeg_destroy_decompress(&m_state->info);
    }
}

int LibjpegDecoder::ReadHeader(std::span<const std::uint8_t> data, int& color)
{
    State& state = *m_state;
    // Armed before any library call: a fatal error or a corrupt-data warning longjmps back here
    // with a nonzero value, and the code stored by the error manager is returned.
    if (setjmp(state.errors.jump) != 0) {
        return state.errors.code;
    }
    // The object is created on the first call only and is reused by later calls.
    if (!state.created) {
        jpeg_create_decompress(&state.info);
        state.created = true;
    }
    jpeg_mem_src(&state.info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&state.info, TRUE);
    color = ColorCodeOf(state.info.jpeg_color_space);
    return kJpegOk;
}

int LibjpegDecoder::Decode(std::uint8_t* destination, std::ptrdiff_t step, int width, int height, int channels,
                           int outputColor, int scaleDenominator, int dctVariant)
{
    State& state = *m_state;
    if (!state.created) {
        return kJpegErrInternal;
    }
    // Armed again here because the jump buffer set in ReadHeader belongs to a frame that has
    // already returned.
    if (setjmp(state.errors.jump) != 0) {
        return state.errors.code;
    }
    jpeg_decompress_struct& info = state.info;
    // These settings must be made before jpeg_start_decompress, which works out output_width and
    // output_height from them.
    info.out_color_space = OutputSpaceOf(outputColor, info.jpeg_color_space);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned int>(scaleDenominator);
    info.dct_method = DctMethodOf(dctVariant);
    jpeg_start_decompress(&info);
    // The library rounds a scaled size up; the caller's image uses the size rounded down.
    if (info.output_components != channels || static_cast<int>(info.output_width) < width ||
        static_cast<int>(info.output_height) < height) {
        // For example, a width of 101 at scale 1/2 gives an output_width of 51 against a caller's
        // width of 50, which is accepted; a narrower output or a different channel count is
        // refused.
        return kJpegErrInternal;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // Allocated from the image pool, so the library frees it at finish or destroy; it holds one
    // full library row.
    JSAMPARRAY spare = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                 info.output_width * static_cast<JDIMENSION>(info.output_components), 1);
    const bool direct = static_cast<int>(info.output_width) == width;
    while (info.output_scanline < info.output_height) {
        const int y = static_cast<int>(info.output_scanline);
        // Rows past the caller's height still have to be read for the scanline count to reach
        // output_height, so they go into the spare row and are dropped.
        JSAMPROW row = direct && y < height ? destination + y * step : spare[0];
        jpeg_read_scanlines(&info, &row, 1);
        if (!direct && y < height) {
            // Only the caller's width is copied, which drops the extra column that the rounded-up
            // scaled size adds.
            std::memcpy(destination + y * step, spare[0], rowBytes);
        }
    }
    jpeg_finish_decompress(&info);
    return kJpegOk;
}

}  // namespace t81
