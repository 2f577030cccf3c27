// PlatformSinks: installed sinks receive what the program shows and writes.
#include "platform/PlatformSinks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PlatformSinks, MessageBoxesGoToTheInstalledSinkAndReturnItsAnswer)
{
    std::vector<std::string> shown;
    // Each Set call returns the sink it replaced, which is put back afterwards so other tests see
    // the previous sink.
    const auto previous = PlatformSinks::SetMessageBoxSink([&](const std::string& text, UINT style) {
        shown.push_back(text);
        return style == MB_YESNO ? IDNO : IDOK;
    });
    // The default style is not MB_YESNO, so this sink answers IDOK.
    EXPECT_EQ(AfxMessageBox("Err 0x80004005\n failed"), IDOK);
    EXPECT_EQ(AfxMessageBox("Continue?", MB_YESNO), IDNO);
    PlatformSinks::SetMessageBoxSink(previous);
    EXPECT_EQ(shown, (std::vector<std::string>{"Err 0x80004005\n failed", "Continue?"}));
}

TEST(PlatformSinks, DebugOutputAndBeepsGoToTheirSinks)
{
    std::string debug;
    UINT beeped = 0;
    const auto previousDebug = PlatformSinks::SetDebugSink([&](const std::string& text) { debug += text; });
    const auto previousBeep = PlatformSinks::SetBeepSink([&](UINT type) { beeped = type; });
    OutputDebugString("a ");
    // A null text adds nothing, so the debug text is exactly "a b".
    OutputDebugString(nullptr);
    OutputDebugString("b");
    MessageBeep(MB_ICONWARNING);
    PlatformSinks::SetDebugSink(previousDebug);
    PlatformSinks::SetBeepSink(previousBeep);
    EXPECT_EQ(debug, "a b");
    EXPECT_EQ(beeped, MB_ICONWARNING);
}

// With no tone sink installed, Beep(500, 300) reaches the beep sink as type 0xFFFFFFFF; once one
// is installed, tones go only to it.
TEST(PlatformSinks, TonesGoToTheToneSinkElseBecomeASimpleBeep)
{
    std::vector<UINT> beeps;
    std::vector<std::pair<UINT, UINT>> tones;
    const auto previousBeep = PlatformSinks::SetBeepSink([&](UINT type) { beeps.push_back(type); });
    Beep(500, 300);
    const auto previousTone =
        PlatformSinks::SetToneSink([&](UINT frequency, UINT duration) { tones.emplace_back(frequency, duration); });
    Beep(440, 100);
    // Sinks are restored in the reverse order of installation.
    PlatformSinks::SetToneSink(previousTone);
    PlatformSinks::SetBeepSink(previousBeep);
    EXPECT_EQ(beeps, (std::vector<UINT>{0xFFFFFFFFu}));
    EXPECT_EQ(tones, (std::vector<std::pair<UINT, UINT>>{{440, 100}}));
}

}  // namespace
