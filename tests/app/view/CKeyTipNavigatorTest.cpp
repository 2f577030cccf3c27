// Tests of the ribbon's key tips without windows: the key tips of each level, where a key leads, and Escape.
#include "app/view/CKeyTipNavigator.h"

#include "app/command/CommandIds.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

using ViewManagement::CKeyTipNavigator;
using ViewManagement::KeyTip;
using Level = CKeyTipNavigator::Level;
using Target = KeyTip::Target;

// Collects the keys of the tips shown at the navigator's current level, in the order GetKeyTips
// returns them, so that a whole level can be compared with one expected vector. At the Hidden
// level the vector is empty.
std::vector<std::string> Keys(const CKeyTipNavigator& navigator)
{
    std::vector<std::string> keys;
    for (const KeyTip& tip : navigator.GetKeyTips())
        keys.push_back(tip.key);
    return keys;
}

// Used as Press's enabled check wherever a test is not about disabled commands. Every command id
// counts as enabled.
const auto kAllEnabled = [](UINT) { return true; };

TEST(CKeyTipNavigatorTest, AltShowsTheTopLevelAndEscapeGoesBackOneLevelAtATime)
{
    CKeyTipNavigator navigator;
    EXPECT_EQ(navigator.GetLevel(), Level::Hidden);
    EXPECT_TRUE(navigator.GetKeyTips().empty());

    navigator.Toggle();
    EXPECT_EQ(navigator.GetLevel(), Level::Top);
    // The application button, the quick access toolbar's entries by number, "Home", About.
    EXPECT_EQ(Keys(navigator), (std::vector<std::string>{"F", "1", "2", "3", "4", "H", "A"}));

    // ASSERT rather than EXPECT: the checks after it read the category level, which only a found
    // key reaches.
    ASSERT_TRUE(navigator.Press("H", kAllEnabled));
    EXPECT_EQ(navigator.GetLevel(), Level::Category);
    EXPECT_EQ(navigator.GetCategory(), 0);
    // The panels View and Zoom, and the elements of the ribbon's table, in the ribbon's order.
    EXPECT_EQ(Keys(navigator), (std::vector<std::string>{"V", "S", "Z", "+", "-", "1", "F", "P", "N"}));

    // Back steps one level per call, from Category to Top and then to Hidden. The empty list at
    // the end shows that hiding also clears the tips.
    navigator.Back();
    EXPECT_EQ(navigator.GetLevel(), Level::Top);
    navigator.Back();
    EXPECT_EQ(navigator.GetLevel(), Level::Hidden);
    EXPECT_TRUE(navigator.GetKeyTips().empty());
}

TEST(CKeyTipNavigatorTest, AltAgainHidesTheKeyTipsAtAnyLevel)
{
    CKeyTipNavigator navigator;
    navigator.Toggle();
    // A second Toggle hides from Top. Later, a Toggle pressed at the Category level also goes
    // straight to Hidden, unlike Back, which would stop at Top.
    navigator.Toggle();
    EXPECT_EQ(navigator.GetLevel(), Level::Hidden);
    navigator.Toggle();
    navigator.Press("H", kAllEnabled);
    navigator.Toggle();
    EXPECT_EQ(navigator.GetLevel(), Level::Hidden);
}

TEST(CKeyTipNavigatorTest, EveryKeyOfALevelIsItsOwn)
{
    CKeyTipNavigator navigator;
    navigator.Toggle();
    // The first pass checks the top level; pressing H makes the second pass check Home. Keys such
    // as "1" and "F" appear on both levels, so uniqueness is only required within one level: a set
    // smaller than the vector means a key listed twice.
    for (int level = 0; level < 2; ++level) {
        const std::vector<std::string> keys = Keys(navigator);
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
        navigator.Press("H", kAllEnabled);
    }
}

// A key pressed at a level, reached by the keys before it, with its command enabled or not.
struct PressCase {
    const char* name;
    std::vector<std::string> before;  // keys pressed first; "Alt" toggles the key tips on
    std::string key;
    bool enabled;
    // Whether Press returns a tip. When it does not, the level must stay what it was before the
    // key.
    bool found;
    Target target;
    UINT id;
    Level levelAfter;

    // Lets gtest print a failing parameter by its name instead of by its bytes.
    friend void PrintTo(const PressCase& test, std::ostream* out) { *out << test.name; }
};

class KeyTipPressTest : public testing::TestWithParam<PressCase> {};

TEST_P(KeyTipPressTest, LeadsWhereTheRibbonTableSays)
{
    const PressCase& test = GetParam();
    CKeyTipNavigator navigator;
    // Keys other than "Alt" are pressed with every command enabled, so only the last key's enabled
    // state is under test. An empty list leaves the navigator Hidden.
    for (const std::string& key : test.before) {
        if (key == "Alt")
            navigator.Toggle();
        else
            navigator.Press(key, kAllEnabled);
    }
    // Recorded so that a key that is not found can be shown to leave the level unchanged.
    const Level levelBefore = navigator.GetLevel();
    // Every id is answered with test.enabled. With enabled false, a command key such as "3" for
    // Save is not taken and Press returns nothing.
    const auto tip = navigator.Press(test.key, [&](UINT) { return test.enabled; });
    ASSERT_EQ(tip.has_value(), test.found);
    EXPECT_EQ(navigator.GetLevel(), test.found ? test.levelAfter : levelBefore);
    if (!tip)
        return;
    EXPECT_EQ(tip->key, test.key);
    EXPECT_EQ(tip->target, test.target);
    // Panels, categories and the application menu carry no command id, so id is compared only for
    // Command targets.
    if (test.target == Target::Command) {
        EXPECT_EQ(tip->id, test.id);
    }
}

// Rows with found false still fill target and id. The test never reads them, because it returns as
// soon as no tip comes back.
const PressCase kPressCases[] = {
    {"TopFOpensTheApplicationMenu", {"Alt"}, "F", true, true, Target::ApplicationMenu, 0, Level::Hidden},
    {"TopARunsAbout", {"Alt"}, "A", true, true, Target::Command, ID_APP_ABOUT, Level::Hidden},
    {"TopHShowsHome", {"Alt"}, "H", true, true, Target::Category, 0, Level::Category},
    {"Top1RunsNew", {"Alt"}, "1", true, true, Target::Command, ID_FILE_NEW, Level::Hidden},
    {"Top2RunsOpen", {"Alt"}, "2", true, true, Target::Command, ID_FILE_OPEN, Level::Hidden},
    {"Top4RunsQuickPrint", {"Alt"}, "4", true, true, Target::Command, ID_FILE_PRINT_DIRECT, Level::Hidden},
    {"TopDisabledSaveKeepsTheKeyTips", {"Alt"}, "3", false, false, Target::Command, ID_FILE_SAVE, Level::Top},
    {"TopKeyOfHomeIsNotATopKey", {"Alt"}, "N", true, false, Target::Command, 0, Level::Top},
    {"HomeNRunsNextFrame", {"Alt", "H"}, "N", true, true, Target::Command, ID_CINE_NEXT, Level::Hidden},
    {"HomePRunsPreviousFrame", {"Alt", "H"}, "P", true, true, Target::Command, ID_CINE_PREV, Level::Hidden},
    {"HomeSTogglesTheStatusBar", {"Alt", "H"}, "S", true, true, Target::Command, ID_VIEW_STATUS_BAR, Level::Hidden},
    {"HomePlusZoomsIn", {"Alt", "H"}, "+", true, true, Target::Command, ID_ZOOM_MORE, Level::Hidden},
    {"HomeMinusZoomsOut", {"Alt", "H"}, "-", true, true, Target::Command, ID_ZOOM_LESS, Level::Hidden},
    {"Home1IsOneToOne", {"Alt", "H"}, "1", true, true, Target::Command, ID_ZOOM_1TO1, Level::Hidden},
    {"HomeFFillsTheView", {"Alt", "H"}, "F", true, true, Target::Command, ID_ZOOM_FILL, Level::Hidden},
    {"HomeZKeepsHomesKeyTips", {"Alt", "H"}, "Z", true, true, Target::Panel, 0, Level::Category},
    {"HomeDisabledNextKeepsTheKeyTips", {"Alt", "H"}, "N", false, false, Target::Command, 0, Level::Category},
    {"HomeUnknownKeyKeepsTheKeyTips", {"Alt", "H"}, "Q", true, false, Target::Command, 0, Level::Category},
    {"HomeKeyOfTheTopIsNotAHomeKey", {"Alt", "H"}, "A", true, false, Target::Command, 0, Level::Category},
    // Alt held: the key is looked up at the top level while no key tips show.
    {"AltHShowsHome", {}, "H", true, true, Target::Category, 0, Level::Category},
    {"AltFOpensTheApplicationMenu", {}, "F", true, true, Target::ApplicationMenu, 0, Level::Hidden},
    {"AltARunsAbout", {}, "A", true, true, Target::Command, ID_APP_ABOUT, Level::Hidden},
    {"AltNIsNoTopKey", {}, "N", true, false, Target::Command, 0, Level::Hidden},
    {"AltHThenNRunsNextFrame", {"H"}, "N", true, true, Target::Command, ID_CINE_NEXT, Level::Hidden},
};

// The generator uses each case's name field as the test name, so names must be unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTipPressTest, testing::ValuesIn(kPressCases),
                         [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(CKeyTipNavigatorTest, ThePanelKeyTipNamesItsPanel)
{
    CKeyTipNavigator navigator;
    navigator.Toggle();
    navigator.Press("H", kAllEnabled);
    // A panel key keeps the navigator at the category level, so Z can be pressed right after V
    // without pressing H again. The index is the panel's position: View 0, Zoom 1.
    const auto view = navigator.Press("V", kAllEnabled);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->target, Target::Panel);
    EXPECT_EQ(view->index, 0);
    const auto zoom = navigator.Press("Z", kAllEnabled);
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->index, 1);
}

}  // namespace
