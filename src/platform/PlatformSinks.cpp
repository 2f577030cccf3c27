// PlatformSinks: the installed sinks and their defaults.
//
// Without an installed sink a message box is written to stderr and answered with OK, and debug
// output goes to stderr only when VELTRASCOPE_DEBUG is set.
#include "platform/PlatformSinks.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

// MessageBeep's simple beep (0xFFFFFFFF).
constexpr UINT kSimpleBeep = 0xFFFFFFFFu;

// One mutex guards all four sinks.
struct Sinks {
    std::mutex mutex;
    PlatformSinks::MessageBoxSink messageBox;
    PlatformSinks::BeepSink beep;
    PlatformSinks::ToneSink tone;
    PlatformSinks::DebugSink debug;
};

Sinks& TheSinks()
{
    // A function-local static is built on first use, and its initialization is thread-safe.
    static Sinks sinks;
    return sinks;
}

// The member pointer lets one function serve all four sinks.
template <class Sink>
Sink Replace(Sink Sinks::*member, Sink sink)
{
    Sinks& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    // The replaced sink is moved out under the lock and returned, so a caller can put it back
    // later.
    Sink previous = std::move(sinks.*member);
    sinks.*member = std::move(sink);
    return previous;
}

template <class Sink>
Sink Current(Sink Sinks::*member)
{
    Sinks& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    // Returns a copy, so the caller invokes the sink after the lock is released. A sink may then
    // set sinks or take long without blocking others.
    return sinks.*member;
}

}  // namespace

PlatformSinks::MessageBoxSink PlatformSinks::SetMessageBoxSink(MessageBoxSink sink)
{
    return Replace(&Sinks::messageBox, std::move(sink));
}

PlatformSinks::BeepSink PlatformSinks::SetBeepSink(BeepSink sink)
{
    return Replace(&Sinks::beep, std::move(sink));
}

PlatformSinks::ToneSink PlatformSinks::SetToneSink(ToneSink sink)
{
    return Replace(&Sinks::tone, std::move(sink));
}

PlatformSinks::DebugSink PlatformSinks::SetDebugSink(DebugSink sink)
{
    return Replace(&Sinks::debug, std::move(sink));
}

int PlatformSinks::ShowMessage(const std::string& text, UINT style)
{
    if (const MessageBoxSink sink = Current(&Sinks::messageBox))
        return sink(text, style);
    std::fprintf(stderr, "%s\n", text.c_str());
    // The default answers IDOK whatever the style, so an MB_YESNO question gets IDOK, not IDYES.
    return IDOK;
}

void PlatformSinks::Beep(UINT type)
{
    // Without a beep sink a beep does nothing.
    if (const BeepSink sink = Current(&Sinks::beep))
        sink(type);
}

void PlatformSinks::Tone(UINT frequency, UINT duration)
{
    if (const ToneSink sink = Current(&Sinks::tone)) {
        sink(frequency, duration);
        return;
    }
    // Falls back to the beep sink with kSimpleBeep; with neither sink installed, nothing sounds.
    Beep(kSimpleBeep);
}

void PlatformSinks::Debug(const std::string& text)
{
    if (const DebugSink sink = Current(&Sinks::debug)) {
        sink(text);
        return;
    }
    // Only the variable's presence is checked, whatever its value. The text is written as given,
    // with no newline added.
    if (std::getenv("VELTRASCOPE_DEBUG"))
        std::fputs(text.c_str(), stderr);
}

int AfxMessageBox(const char* text, UINT style)
{
    // A null text is shown as an empty message.
    return PlatformSinks::ShowMessage(text ? text : "", style);
}

void MessageBeep(UINT type)
{
    PlatformSinks::Beep(type);
}

void Beep(UINT frequency, UINT duration)
{
    PlatformSinks::Tone(frequency, duration);
}

void OutputDebugString(const char* text)
{
    // A null text becomes empty output.
    PlatformSinks::Debug(text ? text : "");
}
