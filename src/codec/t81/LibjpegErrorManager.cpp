// The error manager for libjpeg-turbo and the mapping of its messages onto codec result codes.
#include "codec/t81/LibjpegErrorManager.h"

#include "codec/t81/JpegCodecError.h"

#include <cstring>

namespace t81 {

namespace {

// The cast is valid because manager is the first member; it stores the code and the library's
// text, then jumps to the latest setjmp and never returns, which error_exit requires.
[[noreturn]] void Fail(j_common_ptr info)
{
    auto* errors = reinterpret_cast<LibjpegErrorManager*>(info->err);
    errors->code = CodeOfLibjpegMessage(info->err->msg_code);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void ErrorExit(j_common_ptr info)
{
    Fail(info);
}

void EmitMessage(j_common_ptr info, int level)
{
    // Negative levels are warnings and are handled as failures; zero and above are trace messages
    // and are ignored.
    if (level < 0) {
        Fail(info);  // a warning: the data is corrupt
    }
}

// Empty, so the library prints nothing to stderr.
void OutputMessage(j_common_ptr)
{
}

}  // namespace

jpeg_error_mgr* InstallLibjpegErrors(LibjpegErrorManager& errors)
{
    // Clears the jump buffer and the message before jpeg_std_error fills in its defaults, three of
    // which are then replaced.
    std::memset(&errors, 0, sizeof errors);
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = ErrorExit;
    errors.manager.emit_message = EmitMessage;
    errors.manager.output_message = OutputMessage;
    errors.code = kJpegErrInternal;
    return &errors.manager;
}

// Warning codes are mapped as well, because EmitMessage sends warnings through Fail; any code not
// listed becomes a bad-data error.
int CodeOfLibjpegMessage(int messageCode)
{
    switch (messageCode) {
    case JERR_OUT_OF_MEMORY:
    case JERR_TFILE_CREATE:
        return kJpegErrAlloc;
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
    case JERR_NOTIMPL:
    case JERR_SOF_UNSUPPORTED:
    case JERR_CONVERSION_NOTIMPL:
    case JERR_NO_ARITH_TABLE:
        return kJpegNotImplemented;
    case JERR_BAD_PRECISION:
    case JERR_BAD_COMPONENT_ID:
    case JERR_BAD_SAMPLING:
    case JERR_COMPONENT_COUNT:
    case JERR_EMPTY_IMAGE:
    case JERR_IMAGE_TOO_BIG:
    case JERR_SOF_DUPLICATE:
    case JERR_WIDTH_OVERFLOW:
    case JERR_BAD_MCU_SIZE:
        return kJpegErrFrame;
    case JERR_DQT_INDEX:
    case JERR_NO_QUANT_TABLE:
    case JERR_MISMATCHED_QUANT_TABLE:
        return kJpegErrQuantTable;
    case JERR_BAD_HUFF_TABLE:
    case JERR_DHT_INDEX:
    case JERR_NO_HUFF_TABLE:
    case JERR_HUFF_CLEN_OVERFLOW:
    case JERR_HUFF_MISSING_CODE:
    case JWRN_HUFF_BAD_CODE:
        return kJpegErrHuffmanTable;
    case JERR_SOS_NO_SOF:
    case JERR_SOF_NO_SOS:
    case JERR_BAD_PROGRESSION:
    case JWRN_BOGUS_PROGRESSION:
        return kJpegErrScan;
    case JWRN_MUST_RESYNC:
        return kJpegErrRestart;
    case JERR_INPUT_EMPTY:
    case JERR_INPUT_EOF:
    case JWRN_JPEG_EOF:
        return kJpegErrBuffer;
    case JERR_FILE_READ:
    case JERR_FILE_WRITE:
        return kJpegErrFile;
    default:
        return kJpegErrBadData;
    }
}

}  // namespace t81
