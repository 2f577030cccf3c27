// CCmdOpenFolder: open a folder, then select a file in it or its first DICOMDIR record.
#pragma once

#include "app/command/CCmdBase.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

namespace Command {

class CCmdOpenFolder : public CCmdBase {
public:
    static constexpr int kType = 1;

    CCmdOpenFolder() : CCmdBase(kType) {}
    std::unique_ptr<CCmdBase> Clone() const override;

    CString folder;
    CString file;
    // When the open fails and notifyMessage is set, it is posted to this thread instead of a message box.
    DWORD notifyThreadId = 0;
    UINT notifyMessage = 0;
};

}  // namespace Command
