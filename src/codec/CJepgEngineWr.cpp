// The JPEG engine: decoding into its image, copying out, encoding its image into its output.
#include "codec/CJepgEngineWr.h"

#include "codec/JpegDecodeApi.h"
#include "codec/JpegEncodeApi.h"
#include "codec/t81/JpegCodecError.h"
#include "codec/t81/JpegColor.h"
#include "codec/t81/JpegFrame.h"
#include "platform/CString.h"
#include "platform/PlatformSinks.h"

#include <algorithm>
#include <cstring>

// The adapter's functions share this one engine, so its image and output stream hold the state
// between their calls.
CJepgEngineWr g_jpegEngine;

namespace {

// Room for SOI, SOF3, DHT (17 symbols), SOS and EOI around the entropy-coded data of one component.
constexpr std::int64_t kMarkerRoom = 2 + 13 + 38 + 10 + 2;
// Caps the output block so that its size fits the int that Alloc takes.
constexpr std::int64_t kMaxStreamBytes = std::int64_t{1} << 30;

}  // namespace

CJepgEngineWr::~CJepgEngineWr() = default;

bool CJepgEngineWr::DecodeFromMemory(const BYTE* data, int length, JpegImageInfo* info)
{
    // Emptying the image first means a failed decode leaves no earlier picture behind. Free also
    // sets the old block aside, where a later Alloc can use it again.
    m_image.Free();
    // The decode reads the caller's bytes in place and is over before this returns; the input lets
    // go of them at once, so that they are not read again.
    m_input.Attach(data, length);
    const int code = ReadImageJpeg(m_input, m_parameters, m_image);
    m_input.Close();
    if (code != t81::kJpegOk) {
        m_image.Free();
        CString text;
        text.Format("Error when decoding JPEG data - %s", t81::JpegErrorText(code));
        AfxMessageBox(text);
        return false;
    }
    info->width = m_image.Width();
    info->height = m_image.Height();
    info->bitsPerSample = m_image.Precision();
    // Rounds bits up to whole bytes: 8 gives 1, 12 gives 2, 16 gives 2.
    info->bytesPerSample = (m_image.Precision() + 7) / 8;
    info->rowStep = m_image.Step();
    return true;
}

std::int64_t CJepgEngineWr::DecodedSize(int rowLength) const
{
    if (m_image.DataPtr() == nullptr || rowLength <= 0) {
        return 0;
    }
    // Example: rowLength 1024 and height 512 give 524,288 bytes.
    return std::int64_t{rowLength} * m_image.Height();
}

bool CJepgEngineWr::CopyDecoded(BYTE* destination, int rowLength)
{
    if (m_image.DataPtr() == nullptr || rowLength <= 0) {
        return false;
    }
    const int step = m_image.Step();
    const BYTE* pixels = m_image.DataPtr();
    // Matching steps allow a single copy. Otherwise each row is cut or padded: with step 600 and
    // rowLength 640, each row copies 600 bytes and zeroes 40; with rowLength 500 it copies 500
    // bytes and zeroes none.
    if (rowLength == step) {
        std::memcpy(destination, pixels, static_cast<std::size_t>(step) * static_cast<std::size_t>(m_image.Height()));
        return true;
    }
    const std::size_t copied = static_cast<std::size_t>(std::min(rowLength, step));
    for (int y = 0; y < m_image.Height(); ++y) {
        BYTE* row = destination + static_cast<std::ptrdiff_t>(y) * rowLength;
        std::memcpy(row, pixels + static_cast<std::ptrdiff_t>(y) * step, copied);
        std::memset(row + copied, 0, static_cast<std::size_t>(rowLength) - copied);
    }
    return true;
}

bool CJepgEngineWr::CopyDecoded(BYTE* destination, int rowLength, std::size_t capacity)
{
    const std::int64_t needed = DecodedSize(rowLength);
    // needed is 0 both without an image and for a row length that is not positive, so both cases
    // are refused here.
    if (needed == 0 || static_cast<std::uint64_t>(needed) > capacity) {
        return false;
    }
    return CopyDecoded(destination, rowLength);
}

BOOL CJepgEngineWr::EncodeImage(const JpegImageInfo* source, const BYTE* pixels, int* encodedSize)
{
    if (SetSourceImage(source, pixels) && EncodeToStream()) {
        *encodedSize = m_output.GetSize();
        return TRUE;
    }
    // Shrinking the output here makes a failed encode report a size of 0.
    m_output.Alloc(0);
    *encodedSize = 0;
    return FALSE;
}

BOOL CJepgEngineWr::SetSourceImage(const JpegImageInfo* source, const BYTE* pixels)
{
    m_image.Free();
    // Alloc writes the geometry before it can fail, so Free runs again to empty the image after a
    // failure.
    if (m_image.Alloc(source->width, source->height, 1, source->bitsPerSample) != 0) {
        m_image.Free();
        return FALSE;
    }
    m_image.SetColor(t81::kColorGray);
    // A precision of 8 bits or less takes byte samples, anything above takes 16-bit samples.
    // rowStep must cover width x 1 or width x 2 bytes, or the copy is refused.
    const int copied = source->bitsPerSample <= 8
        ? m_image.CopyFrom(pixels, source->rowStep, source->width, source->height)
        : m_image.CopyFrom16(pixels, source->rowStep, source->width, source->height);
    return copied == 0 ? TRUE : FALSE;
}

BOOL CJepgEngineWr::EncodeToStream()
{
    // Twice the image, as the encoder's worst case, plus room for the markers and the table.
    const std::int64_t blockSize = std::int64_t{m_image.Step()} * m_image.Height() * 2 + kMarkerRoom;
    // A block larger than the cap is reported as an allocation error without trying to allocate,
    // which also keeps the cast to int in range.
    int code = blockSize <= kMaxStreamBytes ? m_output.Alloc(static_cast<int>(blockSize)) : t81::kJpegErrAlloc;
    if (code == t81::kJpegOk) {
        // Each encode overwrites these fields, so values set earlier through Parameters() do not
        // reach the encoder. The process is lossless, with predictor 1 and point transform 0.
        m_parameters.quality = 75;
        m_parameters.restartInterval = 0;
        m_parameters.huffmanOptimize = 1;
        m_parameters.pointTransform = 0;
        m_parameters.predictor = 1;
        m_parameters.commentLength = 0;
        m_parameters.dctVariant = 0;
        m_parameters.process = t81::kProcessLossless;
        m_parameters.color = t81::kColorGray;
        m_parameters.sampling = 0;
        m_parameters.scale = 1;
        code = SaveImageJpeg(m_image, m_parameters, m_output);
    }
    if (code != t81::kJpegOk) {
        m_output.Alloc(0);
        CString text;
        text.Format("Error writting JPEG: %s", t81::JpegErrorText(code));
        AfxMessageBox(text);
        return FALSE;
    }
    return TRUE;
}

// The destination must hold at least EncodedSize() bytes; nothing here checks its size.
BOOL CJepgEngineWr::CopyEncoded(BYTE* destination)
{
    BYTE* block = nullptr;
    m_output.GetBuffer(block);
    if (block == nullptr) {
        return FALSE;
    }
    std::memcpy(destination, block, static_cast<std::size_t>(m_output.GetSize()));
    return TRUE;
}

int CJepgEngineWr::EncodedSize() const
{
    BYTE* block = nullptr;
    m_output.GetBuffer(block);
    // No block counts as 0 bytes, whatever size the stream reports.
    return block == nullptr ? 0 : m_output.GetSize();
}
