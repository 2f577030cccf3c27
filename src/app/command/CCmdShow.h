// CCmdShow: show information on the current file.
#pragma once

#include "app/command/CCmdBase.h"

namespace Command {

class CCmdShow : public CCmdBase {
public:
    static constexpr int kType = 6;

    CCmdShow() : CCmdBase(kType) {}
    std::unique_ptr<CCmdBase> Clone() const override;

    enum What { kFileInformation = 0 };

    int what = kFileInformation;
};

}  // namespace Command
