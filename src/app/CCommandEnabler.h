// CCommandEnabler: which ribbon commands are enabled for the current file.
#pragma once

#include "platform/WinTypes.h"

namespace FolderManagement {
class CDicomFileBase;
}

class CCommandEnabler {
public:
    // Commands without an enabler are always enabled; those without a handler never. framesShown: the frames that
    // the image view can show of the current file, 0 while it shows no picture of it.
    static bool IsEnabled(UINT id, const FolderManagement::CDicomFileBase* currentFile, unsigned framesShown);
};
