// The lossy JPEG file reader: libjpeg-turbo decompression, one row per call, errors to the sink.
#include "codec/CJpegLossyDecoder.h"

#include "codec/t81/LibjpegErrorManager.h"
#include "platform/PlatformSinks.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {

// The error manager and the decompressor share one heap object, and the pixel block belongs to it,
// so when a library error jumps to the handler the block is still freed as the job goes out of
// scope on return.
struct DecompressJob {
    t81::LibjpegErrorManager errors;
    jpeg_decompress_struct info;
    std::unique_ptr<BYTE[]> pixels;
};

bool InRange(unsigned value, unsigned low, unsigned high)
{
    return value >= low && value <= high;
}

HRESULT Decompress(std::FILE* file, unsigned alignment, BYTE** buffer, unsigned* width, unsigned* height,
                   unsigned* components, unsigned* rowLength)
{
    const auto job = std::make_unique<DecompressJob>();
    job->info.err = t81::InstallLibjpegErrors(job->errors);
    // Library errors come back here when setjmp returns a second time. The message goes to the
    // message box and the decompressor is destroyed, whatever stage it had reached.
    if (setjmp(job->errors.jump) != 0) {
        AfxMessageBox(job->errors.message, MB_OK | MB_ICONERROR);
        jpeg_destroy_decompress(&job->info);
        return E_FAIL;
    }
    jpeg_create_decompress(&job->info);
    jpeg_stdio_src(&job->info, file);
    jpeg_read_header(&job->info, TRUE);
    *width = job->info.image_width;
    *height = job->info.image_height;
    *components = static_cast<unsigned>(job->info.num_components);
    // Row bytes are rounded up to the alignment. For example, width 101, 3 components and
    // alignment 4 give 303, then (303 + 3) / 4 x 4 = 304.
    unsigned row = *width * *components;
    if (alignment > 1) {
        row = (row + alignment - 1) / alignment * alignment;
    }
    *rowLength = row;
    // The outputs are filled before this check, so a rejected image still reports its size. The
    // limits keep row x height at most 30,208 x 10,000 bytes.
    if (!InRange(*width, 100, 10000) || !InRange(*height, 100, 10000) || (*components != 1 && *components != 3)) {
        jpeg_destroy_decompress(&job->info);
        return E_FAIL;
    }
    // A failed allocation returns E_FAIL rather than throwing.
    job->pixels.reset(new (std::nothrow) BYTE[static_cast<std::size_t>(row) * *height]);
    if (!job->pixels) {
        jpeg_destroy_decompress(&job->info);
        return E_FAIL;
    }
    jpeg_start_decompress(&job->info);
    // The buffer was sized from the header's component count, so decoding stops unless the library
    // writes the same number of components per pixel.
    if (static_cast<unsigned>(job->info.output_components) != *components) {
        jpeg_destroy_decompress(&job->info);
        return E_FAIL;
    }
    // Each call reads one scanline into its own row offset, so the padding at the end of each row
    // is skipped and never written.
    while (job->info.output_scanline < job->info.output_height) {
        JSAMPROW line = job->pixels.get() + static_cast<std::size_t>(job->info.output_scanline) * row;
        jpeg_read_scanlines(&job->info, &line, 1);
    }
    jpeg_finish_decompress(&job->info);
    jpeg_destroy_decompress(&job->info);
    *buffer = job->pixels.release();
    return S_OK;
}

}  // namespace

HRESULT CJpegLossyDecoder::Decode(const char* fileName, unsigned alignment, BYTE** buffer, unsigned* width,
                                  unsigned* height, unsigned* components, unsigned* rowLength)
{
    // The arguments are checked before *buffer is nulled, so these E_INVALIDARG returns leave
    // *buffer untouched.
    if (alignment < 1 || alignment > 256) {
        return E_INVALIDARG;
    }
    if (buffer == nullptr || width == nullptr || height == nullptr || components == nullptr || rowLength == nullptr) {
        return E_INVALIDARG;
    }
    *buffer = nullptr;
    if (fileName == nullptr) {
        return E_FAIL;
    }
    // The file is closed below whatever Decompress returns, including after a library error.
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return E_FAIL;
    }
    const HRESULT result = Decompress(file, alignment, buffer, width, height, components, rowLength);
    std::fclose(file);
    return result;
}
