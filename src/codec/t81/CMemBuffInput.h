// The codec's memory input stream: reads a byte block that someone else owns.
#pragma once

#include "platform/WinTypes.h"

#include <span>

class CMemBuffInput {
public:
    CMemBuffInput() = default;
    CMemBuffInput(const CMemBuffInput&) = delete;
    CMemBuffInput& operator=(const CMemBuffInput&) = delete;
    virtual ~CMemBuffInput();

    // Opening by name is not supported: -1.
    virtual int Open(const char* name);
    // Attaches a block at position 0; a null block gives -3 and leaves the stream as it was.
    int Open(BYTE* block, int size);
    // Forgets the block.
    virtual int Close();
    // Only origin 1 (from the current position) is supported; the new position must lie in the block.
    virtual int Seek(long offset, int origin);
    // Copies up to count bytes; -4 when fewer than count remained.
    virtual int Read(void* destination, int count, int& read);
    virtual int TellPos(int& position);

    // The bytes from the current position to the end, for the codec's parsers.
    std::span<const BYTE> Remaining() const;

protected:
    BYTE* m_block = nullptr;
    int m_size = 0;
    int m_position = 0;
};
