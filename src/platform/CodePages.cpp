// CodePages: iconv conversions keyed by Windows code-page numbers, replacing what cannot be converted.
#include "platform/CodePages.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr char16_t kReplacementCharacter = u'\uFFFD';
constexpr char kDefaultCharacter = '?';

const char* IconvName(UINT codePage)
{
    switch (codePage) {
    case CP_UTF16LE: return "UTF-16LE";
    case CP_WINDOWS_1252: return "CP1252";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28593: return "ISO-8859-3";
    case 28594: return "ISO-8859-4";
    case 28595: return "ISO-8859-5";
    case 28596: return "ISO-8859-6";
    case 28597: return "ISO-8859-7";
    case 28598: return "ISO-8859-8";
    case 28599: return "ISO-8859-9";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
    }
}

// One iconv conversion descriptor, closed with its scope.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can into output; returns the errno of the stop, 0 when all input was taken.
    int Convert(const char*& input, std::size_t& inputLeft, std::string& output)
    {
        char buffer[4096];
        while (inputLeft > 0) {
            char* out = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(handle_, const_cast<char**>(&input), &inputLeft, &out, &outLeft);
            output.append(buffer, static_cast<std::size_t>(out - buffer));
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG)
                return errno;
        }
        return 0;
    }

private:
    iconv_t handle_;
};

}  // namespace

bool CodePages::IsKnown(UINT codePage)
{
    return IconvName(codePage) != nullptr;
}

bool CodePages::ToWide(UINT codePage, std::string_view text, std::u16string& wide)
{
    wide.clear();
    const char* name = IconvName(codePage);
    if (!name)
        return false;
    Converter converter("UTF-16LE", name);
    if (!converter.Valid())
        return false;
    const char* input = text.data();
    std::size_t inputLeft = text.size();
    std::string bytes;
    while (converter.Convert(input, inputLeft, bytes) != 0) {
        // A malformed or unmapped byte: replace it and go on after it.
        bytes.append(reinterpret_cast<const char*>(&kReplacementCharacter), 2);
        ++input;
        --inputLeft;
    }
    wide.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return true;
}

bool CodePages::FromWide(UINT codePage, std::u16string_view wide, std::string& text)
{
    text.clear();
    const char* name = IconvName(codePage);
    if (!name)
        return false;
    Converter converter(name, "UTF-16LE");
    if (!converter.Valid())
        return false;
    std::string units;
    units.reserve(wide.size() * 2);
    for (char16_t unit : wide) {
        units += static_cast<char>(unit & 0xFF);
        units += static_cast<char>(unit >> 8);
    }
    const char* input = units.data();
    std::size_t inputLeft = units.size();
    while (converter.Convert(input, inputLeft, text) != 0) {
        // A character the code page lacks (or a lone surrogate): the default character, then the next unit.
        text += kDefaultCharacter;
        const std::size_t skip = std::min<std::size_t>(2, inputLeft);
        input += skip;
        inputLeft -= skip;
    }
    return true;
}
