// CMemBuffBlock: attaching and forgetting the block.
#include "codec/t81/CMemBuffBlock.h"

#include "codec/t81/JpegCodecError.h"

CMemBuffBlock::~CMemBuffBlock() = default;

int CMemBuffBlock::Open(const char*)
{
    return t81::kJpegNotImplemented;
}

int CMemBuffBlock::Open(BYTE* block, int size)
{
    // The arguments are checked before any member changes, so a refused call keeps the block
    // already attached; a size of 0 is accepted and gives an empty stream.
    if (block == nullptr || size < 0) {
        return t81::kJpegErrParams;
    }
    m_block = block;
    m_size = size;
    m_position = 0;
    return t81::kJpegOk;
}

int CMemBuffBlock::Close()
{
    m_block = nullptr;
    m_size = 0;
    m_position = 0;
    return t81::kJpegOk;
}
