// Code pages by their Windows numbers, and conversion between them and UTF-16 over iconv.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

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

    // Bytes in codePage to UTF-16. Malformed or unmapped input becomes U+FFFD. False for an unknown code page.
    static bool ToWide(UINT codePage, std::string_view text, std::u16string& wide);
    // UTF-16 to bytes in codePage. Characters the code page lacks become '?'. False for an unknown code page.
    static bool FromWide(UINT codePage, std::u16string_view wide, std::string& text);
};
