// The codec's memory output stream: writes into a byte block that someone else owns.
#pragma once

#include "platform/WinTypes.h"

class CMemBuffOutput {
public:
    CMemBuffOutput() = default;
    CMemBuffOutput(const CMemBuffOutput&) = delete;
    CMemBuffOutput& operator=(const CMemBuffOutput&) = delete;
    virtual ~CMemBuffOutput();

    // Opening by name is not supported: -1.
    virtual int Open(const char* name);
    // Attaches a block at position 0; a null block gives -3 and leaves the stream as it was.
    int Open(BYTE* block, int size);
    // Forgets the block.
    virtual int Close();
    // Copies up to count bytes; -4 when fewer than count fitted.
    virtual int Write(const void* source, int count, int& written);

protected:
    BYTE* m_block = nullptr;
    int m_size = 0;
    int m_position = 0;
};
