// Where message boxes, beeps and debug output go: the GUI installs its own sinks, tests install
// capturing ones. Nothing below the application opens a window itself.
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <string>

// Message box styles and answers that callers pass and test.
inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_YESNO = 0x4;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONQUESTION = 0x20;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class PlatformSinks {
public:
    using MessageBoxSink = std::function<int(const std::string& text, UINT style)>;
    using BeepSink = std::function<void(UINT type)>;
    // A tone of a frequency in hertz for a duration in milliseconds.
    using ToneSink = std::function<void(UINT frequency, UINT duration)>;
    using DebugSink = std::function<void(const std::string& text)>;

    // Each returns the sink it replaced; an empty function restores the default.
    static MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);
    static BeepSink SetBeepSink(BeepSink sink);
    static ToneSink SetToneSink(ToneSink sink);
    static DebugSink SetDebugSink(DebugSink sink);

    static int ShowMessage(const std::string& text, UINT style);
    static void Beep(UINT type);
    // Without a tone sink the tone becomes a simple beep of the beep sink.
    static void Tone(UINT frequency, UINT duration);
    static void Debug(const std::string& text);
};

// The names the rest of the program calls.
int AfxMessageBox(const char* text, UINT style = MB_OK);
void MessageBeep(UINT type);
void Beep(UINT frequency, UINT duration);
void OutputDebugString(const char* text);
