// CodePageConverter: converts texts from one code page to another through UTF-16, as the Windows
// converters do, with the conversions set up once for all the texts of a data set. Each user holds its
// own: an instance is not shared between threads.
#pragma once

#include "platform/WinTypes.h"

#include <memory>
#include <string>
#include <string_view>

class IconvConverter;

class CodePageConverter {
public:
    // Code page 0 is the ANSI code page; 1200 is UTF-16 little endian.
    CodePageConverter(UINT fromCodePage, UINT toCodePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // False when a code page is unknown or its conversion cannot be set up.
    bool Valid() const { return valid_; }
    // The text in the target code page: malformed input becomes U+FFFD on the way to UTF-16, and a
    // character the target lacks becomes '?'. False, converted empty, when not Valid.
    bool Convert(std::string_view text, std::string& converted);

private:
    UINT from_;
    UINT to_;
    bool valid_ = false;
    std::unique_ptr<IconvConverter> toUtf16_;    // none when the source is UTF-16 or equals the target
    std::unique_ptr<IconvConverter> fromUtf16_;  // none when the target is UTF-16 or equals the source
};
