// IFrameViewCommands: the image view core's command entry points, as the view manager calls them.
#pragma once

#include "platform/WinTypes.h"

namespace Command {
class CCmdCine;
class CCmdLut;
class CCmdZoom;
}

namespace ViewManagement {

class IFrameViewCommands {
public:
    virtual ~IFrameViewCommands() = default;
    virtual HRESULT OnZoom(const Command::CCmdZoom* command) = 0;
    virtual HRESULT OnCine(const Command::CCmdCine* command) = 0;
    virtual HRESULT OnLut(const Command::CCmdLut* command) = 0;
};

}  // namespace ViewManagement
