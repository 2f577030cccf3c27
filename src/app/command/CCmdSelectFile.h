// CCmdSelectFile: make the folder's file with an id current and show it.
#pragma once

#include "app/command/CCmdBase.h"

namespace Command {

class CCmdSelectFile : public CCmdBase {
public:
    static constexpr int kType = 2;

    CCmdSelectFile() : CCmdBase(kType) {}
    std::unique_ptr<CCmdBase> Clone() const override;

    // FolderManagement::kNoFileId selects no file.
    int fileId = 0;
};

}  // namespace Command
