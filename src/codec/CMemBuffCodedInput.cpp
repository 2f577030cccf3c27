// The engine's owning input stream.
#include "codec/CMemBuffCodedInput.h"

#include "codec/t81/JpegCodecError.h"

#include <cstring>

CMemBuffCodedInput::~CMemBuffCodedInput() = default;

int CMemBuffCodedInput::Open(const BYTE* data, int size)
{
    // Closing first frees any earlier copy, so a failed Open leaves the stream empty rather than
    // on the old data.
    Close();
    if (data == nullptr || size < 0) {
        return t81::kJpegErrParams;
    }
    // A size of 0 still yields a one-byte block, so an empty stream opens with a non-null block.
    t81::AlignedBlock block = t81::MakeAlignedBlock(static_cast<std::size_t>(size));
    if (!block) {
        return t81::kJpegErrAlloc;
    }
    std::memcpy(block.get(), data, static_cast<std::size_t>(size));
    m_owned = std::move(block);
    return CMemBuffInput::Open(m_owned.get(), size);
}

int CMemBuffCodedInput::Attach(const BYTE* data, int size)
{
    Close();
    if (data == nullptr || size < 0) {
        return t81::kJpegErrParams;
    }
    // The stream is only read; the block is not written through this pointer.
    return CMemBuffInput::Open(const_cast<BYTE*>(data), size);
}

int CMemBuffCodedInput::Close()
{
    // The base stream drops its pointer before the owned block is freed. After Attach there is no
    // owned block, and the caller's bytes are left alone.
    CMemBuffInput::Close();
    m_owned.reset();
    return t81::kJpegOk;
}
