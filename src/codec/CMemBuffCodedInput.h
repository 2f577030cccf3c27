// The engine's input stream: the codec's memory input over a copy of the stream that it owns.
#pragma once

#include "codec/t81/AlignedMemory.h"
#include "codec/t81/CMemBuffInput.h"

class CMemBuffCodedInput : public CMemBuffInput {
public:
    CMemBuffCodedInput() = default;
    ~CMemBuffCodedInput() override;

    // Closes, copies size bytes of data into a block of its own and attaches it at position 0.
    // When the block cannot be allocated the stream stays empty. 0, -3 or -6.
    int Open(const BYTE* data, int size);
    // Closes and attaches the caller's bytes at position 0 without copying them; they must stay
    // unchanged until Close. 0 or -3.
    int Attach(const BYTE* data, int size);
    // Frees the block; block, size and position become 0.
    int Close() override;
    // The current position.
    int GetSize() const { return m_position; }
    void GetBuffer(BYTE*& block) const { block = m_block; }

private:
    t81::AlignedBlock m_owned;
};
