// RecordingCommandTarget: a command target that keeps the file id of every select-file command posted to it.
#pragma once

#include "app/command/CCmdSelectFile.h"
#include "app/view/ICommandTarget.h"

#include <vector>

namespace TestSupport {

class RecordingCommandTarget : public ViewManagement::ICommandTarget {
public:
    HRESULT PostCommand(const Command::CCmdBase* command) override
    {
        ++commands;
        if (const auto* select = dynamic_cast<const Command::CCmdSelectFile*>(command))
            selectedIds.push_back(select->fileId);
        return S_OK;
    }

    int commands = 0;
    std::vector<int> selectedIds;
};

}  // namespace TestSupport
