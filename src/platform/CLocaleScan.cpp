// ScanCLocale: vsscanf with this thread switched to the C locale for the call; ScanDecimalInt: "%d" without
// its undefined cases.
#include "platform/CLocaleScan.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <system_error>

namespace {

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

}  // namespace

int ScanCLocale(const char* text, const char* format, ...)
{
    if (!text || !format)
        return 0;
    const locale_t previous = uselocale(CLocale());
    va_list args;
    va_start(args, format);
    const int fields = std::vsscanf(text, format, args);
    va_end(args);
    uselocale(previous);
    return fields;
}

bool ScanDecimalInt(const char* text, int* number, const char** end)
{
    if (end)
        *end = text;
    if (!text || !number)
        return false;
    // The white space of the C locale, then a sign: from_chars reads neither blanks nor a plus.
    const char* at = text;
    while (*at == ' ' || (*at >= '\t' && *at <= '\r'))
        ++at;
    if (*at == '+' && at[1] != '-')
        ++at;
    int value = 0;
    const auto [past, error] = std::from_chars(at, at + std::strlen(at), value);
    if (error == std::errc::invalid_argument)
        return false;
    if (end)
        *end = past;
    if (error != std::errc{})
        return false;
    *number = value;
    return true;
}
