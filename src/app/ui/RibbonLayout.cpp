// The ribbon's content, transcribed element by element from the program's ribbon resource and string table.
#include "app/ui/RibbonLayout.h"

#include "app/command/CommandIds.h"

namespace UI {

namespace {

using Kind = RibbonElementKind;

// Each table lists one panel's elements in display order; a Separator row carries id 0 and empty
// strings.
constexpr RibbonElementDef kViewPanel[] = {
    {Kind::CheckBox, ID_VIEW_STATUS_BAR, "ID_VIEW_STATUS_BAR", "Status Bar", "S", -1, 0, 0, 0},
    {Kind::Button, ID_SHOW_INFO, "ID_SHOW_INFO", "Info", "", -1, 0, 0, 0},
};

// The numbers 9, 10, 12 and 11 here, like those of the frame and cine panels, are glyph numbers of
// RibbonIcons::SmallImage, which draws 9 to 21. The -1 used elsewhere lies outside that range, for
// which SmallImage gives a null icon.
constexpr RibbonElementDef kZoomPanel[] = {
    {Kind::Button, ID_ZOOM_MORE, "ID_ZOOM_MORE", "", "+", 9, 0, 0, 0},
    {Kind::Button, ID_ZOOM_LESS, "ID_ZOOM_LESS", "", "-", 10, 0, 0, 0},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::Button, ID_ZOOM_1TO1, "ID_ZOOM_1TO1", "", "1", 12, 0, 0, 0},
    {Kind::Button, ID_ZOOM_FILL, "ID_ZOOM_FILL", "", "F", 11, 0, 0, 0},
};

// Each slider follows its edit box, and both sliders end at 65536, matching the 0-64k range their
// command strings give.
constexpr RibbonElementDef kLutPanel[] = {
    {Kind::EditBox, ID_LUT_LEVEDIT, "ID_LUT_LEVEDIT", "L:", "", -1, 50, 0, 0},
    {Kind::Slider, ID_LUT_LEVSLIDER, "ID_LUT_LEVSLIDER", "", "", -1, 100, 0, 65536},
    {Kind::Button, ID_LUT_RESET, "ID_LUT_RESET", "Reset", "", -1, 0, 0, 0},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::EditBox, ID_LUT_WINEDIT, "ID_LUT_WINEDIT", "W:", "", -1, 50, 0, 0},
    {Kind::Slider, ID_LUT_WINSLIDER, "ID_LUT_WINSLIDER", "", "", -1, 100, 0, 65536},
};

constexpr RibbonElementDef kFramePanel[] = {
    {Kind::Button, ID_CINE_PREV, "ID_CINE_PREV", "", "P", 14, 0, 0, 0},
    {Kind::Button, ID_CINE_FIRST, "ID_CINE_FIRST", "", "", 15, 0, 0, 0},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::Button, ID_CINE_NEXT, "ID_CINE_NEXT", "", "N", 13, 0, 0, 0},
    {Kind::Button, ID_CINE_LAST, "ID_CINE_LAST", "", "", 16, 0, 0, 0},
};

// The speed slider runs from 0 to 100. Play and the three loop-range buttons use glyphs that
// RibbonIcons draws in its accent colour.
constexpr RibbonElementDef kCinePanel[] = {
    {Kind::Button, ID_CINE_PLAY, "ID_CINE_PLAY", "", "", 17, 0, 0, 0},
    {Kind::Button, ID_CINE_STOP, "ID_CINE_STOP", "", "", 18, 0, 0, 0},
    {Kind::Slider, ID_CINE_SPEED, "ID_CINE_SPEED", "", "", -1, 100, 0, 100},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::Button, ID_CINE_LRANGE, "ID_CINE_LRANGE", "", "", 19, 0, 0, 0},
    {Kind::Button, ID_CINE_RRANGE, "ID_CINE_RRANGE", "", "", 20, 0, 0, 0},
    {Kind::Button, ID_CINE_FRANGE, "ID_CINE_FRANGE", "", "", 21, 0, 0, 0},
};

// The Debug category's only panel, with text labels and no glyphs.
constexpr RibbonElementDef kDebugPanel[] = {
    {Kind::Button, ID_DBG1, "ID_DBG1", "D1", "", -1, 0, 0, 0},
    {Kind::Button, ID_DBG2, "ID_DBG2", "D2", "", -1, 0, 0, 0},
};

constexpr RibbonPanelDef kHomePanels[] = {
    {"View", "V", kViewPanel}, {"Zoom", "Z", kZoomPanel}, {"LUT", "", kLutPanel},
    {"Frame", "", kFramePanel}, {"Cine", "", kCinePanel},
};

constexpr RibbonPanelDef kDebugPanels[] = {
    {"Commands", "", kDebugPanel},
};

// Home and Debug, in the order RibbonCategories hands them out; Home's glyph buttons come from
// RibbonIcons::SmallImage.
constexpr RibbonCategoryDef kCategories[] = {
    {"Home", "H", kHomePanels},
    {"Debug", "", kDebugPanels},
};

// The ampersand marks the next letter as the item's keyboard mnemonic: O in Open, x in Exit.
constexpr RibbonMenuItemDef kApplicationMenu[] = {
    {ID_FILE_OPEN, "ID_FILE_OPEN", "&Open...", ""},
    {ID_APP_EXIT, "ID_APP_EXIT", "E&xit", ""},
};

// ID_FILE_OPEN also appears in the application menu. Here each command has a short label and a
// one-digit string, 1 to 4 in order.
constexpr RibbonMenuItemDef kQuickAccess[] = {
    {ID_FILE_NEW, "ID_FILE_NEW", "New", "1"},
    {ID_FILE_OPEN, "ID_FILE_OPEN", "Open", "2"},
    {ID_FILE_SAVE, "ID_FILE_SAVE", "Save", "3"},
    {ID_FILE_PRINT_DIRECT, "ID_FILE_PRINT_DIRECT", "Quick Print", "4"},
};

// Pairs a command or string id with its text.
struct CommandStringDef {
    UINT id;
    const char* text;
};

// Most texts are a description, a newline and a short title, some titles ending with a mouse
// gesture in brackets; a few, such as IDS_LESS_ZOOM, have no newline. Both ID_ commands and IDS_
// strings are listed.
constexpr CommandStringDef kCommandStrings[] = {
    {ID_ZOOM_FILL, "Adjust zoom factor to fill view with the image\nFill View"},
    {ID_ZOOM_1TO1, "Ajust zoom factor to display one screen pixel for each image native pixel\nView 1:1"},
    {IDS_LESS_ZOOM, "Less Zoom"},
    {ID_ZOOM_MORE, "Increase zoom factor\nMore Zoom (Mouse wheel backward rotation)"},
    {ID_ZOOM_LESS, "Decrease zoom factor\nLess Zoom (Mouse wheel forward rotation)"},
    {ID_CINE_PREV, "Display previous frame of the image\nPrevious Frame"},
    {ID_CINE_NEXT, "Display next frame of the image\nNext Frame"},
    {IDS_FILL, "Fill viwe area with image\nFill"},
    {ID_LUT_LEVSLIDER, "LUT Level in the range 0-64k\nLut Level (Press mouse wheel and drag vertically)"},
    {ID_LUT_LEVEDIT, "LUT Level in the range 0-64k\nLut Level (Press mouse wheel and drag vertically)"},
    {ID_LUT_WINEDIT, "LUT Window in the range 0-64k\nLut Window (Press mouse wheel and drag horizontally)"},
    {ID_LUT_RESET, "Reset LUT to initial state\nLUT Reset (Mouse wheel double click)"},
    {ID_LUT_WINSLIDER, "LUT Window in the range 0-64k\nLut Window (Press mouse wheel and drag horizontally)"},
    {ID_CINE_LAST, "Display last frame of the image\nLast Frame"},
    {ID_CINE_FIRST, "Display first frame of the image\nFirst Frame"},
    {ID_SHOW_INFO, "Show image informations\nShow Info"},
    {IDS_PLAY, "Start playing cine loop\nPlay"},
    {ID_CINE_STOP, "Stop playing cine loop\nStop"},
    {ID_CINE_PLAY, "Start playing cine loop\nPlay"},
    {ID_CINE_LRANGE, "Begin cine loop range\nCine Left Range"},
    {ID_CINE_RRANGE, "End cine loop range\nCine End Range"},
    {ID_CINE_FRANGE, "Cine loop full range\nCine Full Range"},
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_FILE_PRINT_DIRECT, "Print the active document using current options\nQuick Print"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
};

}  // namespace

// The tables have static storage, so the returned spans stay valid for the whole run.
std::span<const RibbonCategoryDef> RibbonCategories()
{
    return kCategories;
}

std::span<const RibbonMenuItemDef> ApplicationMenu()
{
    return kApplicationMenu;
}

std::span<const RibbonMenuItemDef> QuickAccessCommands()
{
    return kQuickAccess;
}

const char* CommandString(UINT id)
{
    // A linear scan over the table, where the first entry with the id wins.
    for (const CommandStringDef& entry : kCommandStrings) {
        if (entry.id == id)
            return entry.text;
    }
    // An id without an entry gives an empty string rather than null, so callers can use the result
    // without a check.
    return "";
}

}  // namespace UI
