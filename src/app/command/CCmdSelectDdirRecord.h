// CCmdSelectDdirRecord: select a record of the DICOMDIR tree.
#pragma once

#include "app/command/CCmdBase.h"

namespace Command {

class CCmdSelectDdirRecord : public CCmdBase {
public:
    static constexpr int kType = 7;

    CCmdSelectDdirRecord() : CCmdBase(kType) {}
    std::unique_ptr<CCmdBase> Clone() const override;

    enum Operation { kNone = 0, kTreeItem = 1, kFirstRoot = 2 };

    int operation = kNone;
    // The tree item of kTreeItem; not read by kFirstRoot.
    int item = 0;
};

}  // namespace Command
