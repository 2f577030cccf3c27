// CCmdZoom: zoom the image view.
#pragma once

#include "app/command/CCmdBase.h"

namespace Command {

class CCmdZoom : public CCmdBase {
public:
    static constexpr int kType = 3;

    CCmdZoom() : CCmdBase(kType) {}
    std::unique_ptr<CCmdBase> Clone() const override;

    enum Operation { kFit = 0, kOneToOne = 1, kMore = 2, kLess = 3 };

    int operation = kFit;
    // Copied by Clone; no handler reads it.
    double value = 100.0;
};

}  // namespace Command
