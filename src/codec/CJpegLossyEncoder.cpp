// The lossy JPEG file writer: libjpeg-turbo compression, one row per call, errors to the sink.
#include "codec/CJpegLossyEncoder.h"

#include "codec/t81/LibjpegErrorManager.h"
#include "platform/PlatformSinks.h"

#include <cstdio>
#include <memory>

namespace {

// The error manager and the compressor are kept together on the heap, so the jump handler can
// reach both.
struct CompressJob {
    t81::LibjpegErrorManager errors;
    jpeg_compress_struct info;
};

HRESULT Compress(std::FILE* file, const BYTE* pixels, int components, unsigned width, unsigned height,
                 unsigned stride, int quality)
{
    const auto job = std::make_unique<CompressJob>();
    job->info.err = t81::InstallLibjpegErrors(job->errors);
    // A library error lands here: its message goes to the message box and the compressor is
    // destroyed, while the file stays open for Encode to close.
    if (setjmp(job->errors.jump) != 0) {
        AfxMessageBox(job->errors.message, MB_OK | MB_ICONERROR);
        jpeg_destroy_compress(&job->info);
        return E_FAIL;
    }
    jpeg_create_compress(&job->info);
    job->info.image_width = width;
    job->info.image_height = height;
    job->info.input_components = components;
    // The input colour space follows the component count, and jpeg_default_colorspace then picks
    // the coded space from it: grey stays grey, and RGB is stored as YCbCr.
    job->info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&job->info);
    jpeg_default_colorspace(&job->info);
    jpeg_stdio_dest(&job->info, file);
    // With -1 the quality is whatever jpeg_set_defaults chose.
    if (quality != -1) {
        jpeg_set_quality(&job->info, quality, TRUE);
    }
    jpeg_start_compress(&job->info, TRUE);
    while (job->info.next_scanline < job->info.image_height) {
        // Rows are read stride bytes apart, so padding after width x components bytes is never
        // read; the cast only satisfies JSAMPROW.
        JSAMPROW row = const_cast<BYTE*>(pixels) + static_cast<std::size_t>(job->info.next_scanline) * stride;
        jpeg_write_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_compress(&job->info);
    jpeg_destroy_compress(&job->info);
    return S_OK;
}

}  // namespace

// Values out of range, such as 0 or 101, are ignored but still returned, so the result does not
// tell whether the quality was taken.
int CJpegLossyEncoder::SetQuality(int quality)
{
    if (quality >= 1 && quality <= 100) {
        m_quality = quality;
    }
    return quality;
}

HRESULT CJpegLossyEncoder::Encode(const BYTE* pixels, int components, unsigned width, unsigned height,
                                  unsigned stride, const char* fileName)
{
    // With width at most 20,000 and 3 components, width x components is at most 60,000, so the
    // stride test cannot overflow.
    if (pixels == nullptr || width < 100 || width > 20000 || height < 100 || height > 20000 ||
        (components != 1 && components != 3) || stride < width * static_cast<unsigned>(components) ||
        fileName == nullptr) {
        return E_INVALIDARG;
    }
    // The w+b mode creates the file or truncates an existing one.
    std::FILE* file = std::fopen(fileName, "w+b");
    if (file == nullptr) {
        return E_FAIL;
    }
    HRESULT result = Compress(file, pixels, components, width, height, stride, m_quality);
    // A failing close turns a successful compression into E_FAIL, since buffered bytes may not
    // have reached the file.
    if (std::fclose(file) != 0) {
        result = E_FAIL;
    }
    return result;
}
