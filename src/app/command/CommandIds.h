// The command ids of the ribbon, the menus and the accelerators, named as in the program's resources.
#pragma once

#include "platform/WinTypes.h"

// The class library's standard commands.
inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_NEXT_PANE = 57680;
inline constexpr UINT ID_PREV_PANE = 57681;
inline constexpr UINT ID_VIEW_STATUS_BAR = 59393;

// Zoom.
inline constexpr UINT ID_ZOOM_FILL = 32773;
inline constexpr UINT ID_ZOOM_1TO1 = 32774;
inline constexpr UINT ID_ZOOM_MORE = 32776;
inline constexpr UINT ID_ZOOM_LESS = 32777;

// Frames and the cine loop.
inline constexpr UINT ID_CINE_PREV = 32778;
inline constexpr UINT ID_CINE_NEXT = 32779;
inline constexpr UINT ID_CINE_LAST = 32793;
inline constexpr UINT ID_CINE_FIRST = 32794;
inline constexpr UINT ID_CINE_STOP = 32797;
inline constexpr UINT ID_CINE_PLAY = 32798;
inline constexpr UINT ID_CINE_LRANGE = 32799;
inline constexpr UINT ID_CINE_RRANGE = 32800;
inline constexpr UINT ID_CINE_FRANGE = 32801;
inline constexpr UINT ID_CINE_SPEED = 32802;

// The window table (LUT).
inline constexpr UINT ID_LUT_LEVSLIDER = 32783;
inline constexpr UINT ID_LUT_LEVEDIT = 32784;
inline constexpr UINT ID_LUT_WINEDIT = 32785;
inline constexpr UINT ID_LUT_RESET = 32787;
inline constexpr UINT ID_LUT_WINSLIDER = 32788;

// The file information and the hidden debug commands.
inline constexpr UINT ID_SHOW_INFO = 32795;
inline constexpr UINT ID_DBG1 = 32780;
inline constexpr UINT ID_DBG2 = 32781;

// String-table entries that no element uses.
inline constexpr UINT IDS_LESS_ZOOM = 32775;
inline constexpr UINT IDS_FILL = 32782;
inline constexpr UINT IDS_PLAY = 32796;
