// CCmdLut: reset the image window or set it from level and width.
#pragma once

#include "app/command/CCmdBase.h"

namespace Command {

class CCmdLut : public CCmdBase {
public:
    static constexpr int kType = 5;

    CCmdLut() : CCmdBase(kType) {}
    std::unique_ptr<CCmdBase> Clone() const override;

    enum Operation { kReset = 0, kSet = 1 };

    int operation = kReset;
    int level = 0;
    int width = 0x10000;
};

}  // namespace Command
