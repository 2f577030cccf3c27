// The codec's memory output stream: writes into a byte block that someone else owns.
#pragma once

#include "codec/t81/CMemBuffBlock.h"
#include "platform/WinTypes.h"

class CMemBuffOutput : public CMemBuffBlock {
public:
    CMemBuffOutput() = default;
    ~CMemBuffOutput() override;

    // Copies up to count bytes; -4 when fewer than count fitted.
    virtual int Write(const void* source, int count, int& written);
};
