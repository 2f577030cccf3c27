// The ribbon's content, transcribed element by element from the program's ribbon resource and string table.
#include "app/ui/RibbonLayout.h"

namespace UI {

namespace {

using Kind = RibbonElementKind;

constexpr RibbonElementDef kViewPanel[] = {
    {Kind::CheckBox, 59393, "ID_VIEW_STATUS_BAR", "Status Bar", "S", -1, 0, 0, 0},
    {Kind::Button, 32795, "ID_SHOW_INFO", "Info", "", -1, 0, 0, 0},
};

constexpr RibbonElementDef kZoomPanel[] = {
    {Kind::Button, 32776, "ID_ZOOM_MORE", "", "+", 9, 0, 0, 0},
    {Kind::Button, 32777, "ID_ZOOM_LESS", "", "-", 10, 0, 0, 0},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::Button, 32774, "ID_ZOOM_1TO1", "", "1", 12, 0, 0, 0},
    {Kind::Button, 32773, "ID_ZOOM_FILL", "", "F", 11, 0, 0, 0},
};

constexpr RibbonElementDef kLutPanel[] = {
    {Kind::EditBox, 32784, "ID_LUT_LEVEDIT", "L:", "", -1, 50, 0, 0},
    {Kind::Slider, 32783, "ID_LUT_LEVSLIDER", "", "", -1, 100, 0, 65536},
    {Kind::Button, 32787, "ID_LUT_RESET", "Reset", "", -1, 0, 0, 0},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::EditBox, 32785, "ID_LUT_WINEDIT", "W:", "", -1, 50, 0, 0},
    {Kind::Slider, 32788, "ID_LUT_WINSLIDER", "", "", -1, 100, 0, 65536},
};

constexpr RibbonElementDef kFramePanel[] = {
    {Kind::Button, 32778, "ID_CINE_PREV", "", "P", 14, 0, 0, 0},
    {Kind::Button, 32794, "ID_CINE_FIRST", "", "", 15, 0, 0, 0},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::Button, 32779, "ID_CINE_NEXT", "", "N", 13, 0, 0, 0},
    {Kind::Button, 32793, "ID_CINE_LAST", "", "", 16, 0, 0, 0},
};

constexpr RibbonElementDef kCinePanel[] = {
    {Kind::Button, 32798, "ID_CINE_PLAY", "", "", 17, 0, 0, 0},
    {Kind::Button, 32797, "ID_CINE_STOP", "", "", 18, 0, 0, 0},
    {Kind::Slider, 32802, "ID_CINE_SPEED", "", "", -1, 100, 0, 100},
    {Kind::Separator, 0, "", "", "", -1, 0, 0, 0},
    {Kind::Button, 32799, "ID_CINE_LRANGE", "", "", 19, 0, 0, 0},
    {Kind::Button, 32800, "ID_CINE_RRANGE", "", "", 20, 0, 0, 0},
    {Kind::Button, 32801, "ID_CINE_FRANGE", "", "", 21, 0, 0, 0},
};

constexpr RibbonElementDef kDebugPanel[] = {
    {Kind::Button, 32780, "ID_DBG1", "D1", "", -1, 0, 0, 0},
    {Kind::Button, 32781, "ID_DBG2", "D2", "", -1, 0, 0, 0},
};

constexpr RibbonPanelDef kHomePanels[] = {
    {"View", "V", kViewPanel}, {"Zoom", "Z", kZoomPanel}, {"LUT", "", kLutPanel},
    {"Frame", "", kFramePanel}, {"Cine", "", kCinePanel},
};

constexpr RibbonPanelDef kDebugPanels[] = {
    {"Commands", "", kDebugPanel},
};

constexpr RibbonCategoryDef kCategories[] = {
    {"Home", "H", kHomePanels},
    {"Debug", "", kDebugPanels},
};

constexpr RibbonMenuItemDef kApplicationMenu[] = {
    {57601, "ID_FILE_OPEN", "&Open..."},
    {57665, "ID_APP_EXIT", "E&xit"},
};

constexpr RibbonMenuItemDef kQuickAccess[] = {
    {57600, "ID_FILE_NEW", "New"},
    {57601, "ID_FILE_OPEN", "Open"},
    {57603, "ID_FILE_SAVE", "Save"},
    {57608, "ID_FILE_PRINT_DIRECT", "Quick Print"},
};

struct CommandStringDef {
    UINT id;
    const char* text;
};

constexpr CommandStringDef kCommandStrings[] = {
    {32773, "Adjust zoom factor to fill view with the image\nFill View"},
    {32774, "Ajust zoom factor to display one screen pixel for each image native pixel\nView 1:1"},
    {32775, "Less Zoom"},
    {32776, "Increase zoom factor\nMore Zoom (Mouse wheel backward rotation)"},
    {32777, "Decrease zoom factor\nLess Zoom (Mouse wheel forward rotation)"},
    {32778, "Display previous frame of the image\nPrevious Frame"},
    {32779, "Display next frame of the image\nNext Frame"},
    {32782, "Fill viwe area with image\nFill"},
    {32783, "LUT Level in the range 0-64k\nLut Level (Press mouse wheel and drag vertically)"},
    {32784, "LUT Level in the range 0-64k\nLut Level (Press mouse wheel and drag vertically)"},
    {32785, "LUT Window in the range 0-64k\nLut Window (Press mouse wheel and drag horizontally)"},
    {32787, "Reset LUT to initial state\nLUT Reset (Mouse wheel double click)"},
    {32788, "LUT Window in the range 0-64k\nLut Window (Press mouse wheel and drag horizontally)"},
    {32793, "Display last frame of the image\nLast Frame"},
    {32794, "Display first frame of the image\nFirst Frame"},
    {32795, "Show image informations\nShow Info"},
    {32796, "Start playing cine loop\nPlay"},
    {32797, "Stop playing cine loop\nStop"},
    {32798, "Start playing cine loop\nPlay"},
    {32799, "Begin cine loop range\nCine Left Range"},
    {32800, "End cine loop range\nCine End Range"},
    {32801, "Cine loop full range\nCine Full Range"},
    {57600, "Create a new document\nNew"},
    {57603, "Save the active document\nSave"},
    {57608, "Print the active document using current options\nQuick Print"},
    {57664, "Display program information, version number and copyright\nAbout"},
    {57665, "Quit the application; prompts to save documents\nExit"},
    {59393, "Show or hide the status bar\nToggle Status Bar"},
};

}  // namespace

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
    for (const CommandStringDef& entry : kCommandStrings) {
        if (entry.id == id)
            return entry.text;
    }
    return "";
}

}  // namespace UI
