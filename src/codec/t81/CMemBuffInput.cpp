// The codec's memory input stream.
#include "codec/t81/CMemBuffInput.h"

#include "codec/t81/JpegCodecError.h"

#include <algorithm>
#include <cstring>

CMemBuffInput::~CMemBuffInput() = default;

int CMemBuffInput::Seek(long offset, int origin)
{
    // Only relative seeks are handled; any other origin is refused before the position is touched.
    if (origin != 1) {
        return t81::kJpegNotImplemented;
    }
    const long target = static_cast<long>(m_position) + offset;
    // The target must index a byte of the block: with m_size 10 and position 8, offset 1 gives 9
    // and is accepted, offset 2 gives 10 and is refused.
    if (target < 0 || target >= static_cast<long>(m_size)) {
        return t81::kJpegErrBuffer;
    }
    m_position = static_cast<int>(target);
    return t81::kJpegOk;
}

int CMemBuffInput::Read(void* destination, int count, int& read)
{
    read = 0;
    if (count < 0 || (count > 0 && destination == nullptr)) {
        return t81::kJpegErrParams;
    }
    // A short read still copies what remains and advances the position; only the result code tells
    // the caller that fewer than count bytes came.
    const int n = std::min(count, m_size - m_position);
    if (n > 0) {
        std::memcpy(destination, m_block + m_position, static_cast<std::size_t>(n));
        m_position += n;
    }
    read = n;
    return n == count ? t81::kJpegOk : t81::kJpegErrBuffer;
}

int CMemBuffInput::TellPos(int& position)
{
    position = m_position;
    return t81::kJpegOk;
}

std::span<const BYTE> CMemBuffInput::Remaining() const
{
    if (m_block == nullptr) {
        return {};
    }
    return {m_block + m_position, static_cast<std::size_t>(m_size - m_position)};
}
