// Code pages by their Windows numbers and the iconv names of those the converters know.
#pragma once

#include "platform/WinTypes.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_UTF16LE = 1200;
inline constexpr UINT CP_WINDOWS_1252 = 1252;
inline constexpr UINT CP_UTF8 = 65001;

class CodePages {
public:
    // The system ANSI code page: all text inside the program is UTF-8.
    static UINT GetACP() { return CP_UTF8; }
    // True for the code pages that the converters know: 1200, 1252, 28591 to 28599 and 65001.
    static bool IsKnown(UINT codePage);
    // The iconv name of a known code page; null for any other.
    static const char* GetIconvName(UINT codePage);
};
