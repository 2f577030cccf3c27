// ConvertCodePage: re-encodes text from one Windows code page to another.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

namespace Dicom::Locale {

inline constexpr UINT kUtf16CodePage = 1200;

// Converts a NUL-terminated string into destination (destinationSize bytes, terminator included) and
// stores the converted length, without the terminator, in *length. Code page 0 is the ANSI code page;
// 1200 is UTF-16 little endian, NUL-terminated by a zero unit. E_FAIL when a code page is unknown or
// the destination is too small.
HRESULT ConvertCodePage(UINT fromCodePage, const char* source, UINT toCodePage, char* destination,
                        UINT destinationSize, UINT* length);

// The same for a whole text of any length, into a string that grows as needed.
HRESULT ConvertCodePageText(UINT fromCodePage, std::string_view source, UINT toCodePage, std::string& converted);

}  // namespace Dicom::Locale
