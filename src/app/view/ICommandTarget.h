// ICommandTarget: where view cores and ribbon handlers hand their command objects (the view manager).
#pragma once

#include "platform/WinTypes.h"

namespace Command {
class CCmdBase;
}

namespace ViewManagement {

class ICommandTarget {
public:
    virtual ~ICommandTarget() = default;
    // Executes a copy of the command at once; the command's own result is not passed on.
    virtual HRESULT PostCommand(const Command::CCmdBase* command) = 0;
};

}  // namespace ViewManagement
