// The ribbon's content as data: categories, panels and elements, and the command strings.
#pragma once

#include "platform/WinTypes.h"

#include <span>

namespace UI {

enum class RibbonElementKind { Button, CheckBox, EditBox, Slider, Separator };

struct RibbonElementDef {
    RibbonElementKind kind;
    UINT id;             // command id; 0 for a separator
    const char* name;    // the command's resource name
    const char* text;    // label shown on the element; empty for none
    const char* keyTip;  // empty for none
    int image;           // index into the category's small images; -1 for none
    int width;           // edit boxes and sliders: width in pixels
    int rangeMin;        // sliders
    int rangeMax;
};

struct RibbonPanelDef {
    const char* name;
    const char* keyTip;
    std::span<const RibbonElementDef> elements;
};

struct RibbonCategoryDef {
    const char* name;
    const char* keyTip;
    std::span<const RibbonPanelDef> panels;
};

struct RibbonMenuItemDef {
    UINT id;
    const char* name;
    const char* text;
    const char* keyTip;  // empty for none: the application menu's items have their mnemonics in their text
};

// A slider's arrow-key and wheel step is a hundredth of its range, its page step (Page Up and Down, a
// click in the groove) a tenth.
inline constexpr int kSliderStepsPerRange = 100;
inline constexpr int kSliderPagesPerRange = 10;

// The categories in order: "Home", then "Debug", which the start-up removes.
std::span<const RibbonCategoryDef> RibbonCategories();
// The application button's menu, its key tip and the label of its recent-files list.
std::span<const RibbonMenuItemDef> ApplicationMenu();
inline constexpr const char* kApplicationKeyTip = "F";
inline constexpr const char* kRecentDocumentsLabel = "Recent Documents";
// The quick access toolbar, all visible, whose key tips are the number keys in order, and the key tip of the
// About button (ID_APP_ABOUT) beside the category tabs.
std::span<const RibbonMenuItemDef> QuickAccessCommands();
inline constexpr const char* kAboutKeyTip = "A";

// The string-table text of a command: "description\ntitle"; empty when it has none.
const char* CommandString(UINT id);

}  // namespace UI
