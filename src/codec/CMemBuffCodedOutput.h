// The engine's output stream: the codec's memory output into a block that it owns.
#pragma once

#include "codec/t81/AlignedMemory.h"
#include "codec/t81/CMemBuffOutput.h"

class CMemBuffCodedOutput : public CMemBuffOutput {
public:
    CMemBuffCodedOutput() = default;
    ~CMemBuffCodedOutput() override;

    // Frees the owned block, allocates size bytes and attaches them at position 0. A size of 0 or
    // less leaves the stream without a block. 0, or -6 when the block cannot be allocated.
    int Alloc(int size);
    // Forgets the block (it stays owned until the next Alloc or destruction).
    int Close() override;
    // Bytes written so far.
    int GetSize() const { return m_position; }
    void GetBuffer(BYTE*& block) const { block = m_block; }

private:
    t81::AlignedBlock m_owned;
};
