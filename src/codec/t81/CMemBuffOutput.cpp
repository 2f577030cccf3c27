// The codec's memory output stream.
#include "codec/t81/CMemBuffOutput.h"

#include "codec/t81/JpegCodecError.h"

#include <algorithm>
#include <cstring>

CMemBuffOutput::~CMemBuffOutput() = default;

int CMemBuffOutput::Open(const char*)
{
    return t81::kJpegNotImplemented;
}

int CMemBuffOutput::Open(BYTE* block, int size)
{
    if (block == nullptr || size < 0) {
        return t81::kJpegErrParams;
    }
    m_block = block;
    m_size = size;
    m_position = 0;
    return t81::kJpegOk;
}

int CMemBuffOutput::Close()
{
    m_block = nullptr;
    m_size = 0;
    m_position = 0;
    return t81::kJpegOk;
}

int CMemBuffOutput::Write(const void* source, int count, int& written)
{
    written = 0;
    if (count < 0 || (count > 0 && source == nullptr)) {
        return t81::kJpegErrParams;
    }
    const int n = std::min(count, m_size - m_position);
    if (n > 0) {
        std::memcpy(m_block + m_position, source, static_cast<std::size_t>(n));
        m_position += n;
    }
    written = n;
    return n == count ? t81::kJpegOk : t81::kJpegErrBuffer;
}
