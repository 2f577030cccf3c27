// The codec's memory output stream.
#include "codec/t81/CMemBuffOutput.h"

#include "codec/t81/JpegCodecError.h"

#include <algorithm>
#include <cstring>

CMemBuffOutput::~CMemBuffOutput() = default;

int CMemBuffOutput::Write(const void* source, int count, int& written)
{
    written = 0;
    if (count < 0 || (count > 0 && source == nullptr)) {
        return t81::kJpegErrParams;
    }
    // As in Read, a write that does not fit is not rolled back: the bytes that fit are copied and
    // the position advanced before the error code is returned.
    const int n = std::min(count, m_size - m_position);
    if (n > 0) {
        std::memcpy(m_block + m_position, source, static_cast<std::size_t>(n));
        m_position += n;
    }
    written = n;
    return n == count ? t81::kJpegOk : t81::kJpegErrBuffer;
}
