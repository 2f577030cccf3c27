// CCmdCine: step frames and drive the cine loop of the image view.
#pragma once

#include "app/command/CCmdBase.h"

namespace Command {

class CCmdCine : public CCmdBase {
public:
    static constexpr int kType = 4;

    CCmdCine() : CCmdBase(kType) {}
    std::unique_ptr<CCmdBase> Clone() const override;

    enum Operation {
        kPrevious = 0,
        kNext = 1,
        kFirst = 2,
        kLast = 3,
        kPlay = 4,
        kStop = 5,
        kSetPeriod = 6,
        kTick = 7,
        kLoopStart = 8,
        kLoopEnd = 9,
        kLoopAll = 10,
    };

    int operation = kNext;
    // The cine period in milliseconds, read by kSetPeriod.
    int value = 300;
};

}  // namespace Command
