// Test helper: captures what the code under test shows in message boxes and writes to the debugger
// output while it lives, and restores the previous sinks afterwards.
#pragma once

#include "platform/PlatformSinks.h"

#include <string>
#include <vector>

namespace codec_test {

class CapturedMessages {
public:
    CapturedMessages()
    {
        m_previousBox = PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        m_previousDebug = PlatformSinks::SetDebugSink([this](const std::string& text) { debug += text; });
    }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;
    ~CapturedMessages()
    {
        PlatformSinks::SetMessageBoxSink(m_previousBox);
        PlatformSinks::SetDebugSink(m_previousDebug);
    }

    std::vector<std::string> boxes;
    std::string debug;

private:
    PlatformSinks::MessageBoxSink m_previousBox;
    PlatformSinks::DebugSink m_previousDebug;
};

}  // namespace codec_test
