// CMemBuffBlock: the byte block that the codec's memory streams read from or write into; someone else owns it.
#pragma once

#include "platform/WinTypes.h"

class CMemBuffBlock {
public:
    CMemBuffBlock() = default;
    CMemBuffBlock(const CMemBuffBlock&) = delete;
    CMemBuffBlock& operator=(const CMemBuffBlock&) = delete;
    virtual ~CMemBuffBlock();

    // Opening by name is not supported: -1.
    virtual int Open(const char* name);
    // Attaches a block at position 0; a null block gives -3 and leaves the stream as it was.
    int Open(BYTE* block, int size);
    // Forgets the block.
    virtual int Close();

protected:
    BYTE* m_block = nullptr;
    int m_size = 0;
    int m_position = 0;
};
