// The engine's owning output stream.
#include "codec/CMemBuffCodedOutput.h"

#include "codec/t81/JpegCodecError.h"

CMemBuffCodedOutput::~CMemBuffCodedOutput() = default;

int CMemBuffCodedOutput::Alloc(int size)
{
    // The stream is detached first and the block freed after, so the base stream never points into
    // a freed block.
    CMemBuffOutput::Close();
    m_owned.reset();
    // Sizes of 0 or less succeed with no block attached.
    if (size <= 0) {
        return t81::kJpegOk;
    }
    m_owned = t81::MakeAlignedBlock(static_cast<std::size_t>(size));
    if (!m_owned) {
        return t81::kJpegErrAlloc;
    }
    return CMemBuffOutput::Open(m_owned.get(), size);
}

int CMemBuffCodedOutput::Close()
{
    return CMemBuffOutput::Close();
}
