// The codec's memory input stream: reads a byte block that someone else owns.
#pragma once

#include "codec/t81/CMemBuffBlock.h"
#include "platform/WinTypes.h"

#include <span>

class CMemBuffInput : public CMemBuffBlock {
public:
    CMemBuffInput() = default;
    ~CMemBuffInput() override;

    // Only origin 1 (from the current position) is supported; the new position must lie in the block.
    virtual int Seek(long offset, int origin);
    // Copies up to count bytes; -4 when fewer than count remained.
    virtual int Read(void* destination, int count, int& read);
    virtual int TellPos(int& position);

    // The bytes from the current position to the end, for the codec's parsers.
    std::span<const BYTE> Remaining() const;
};
