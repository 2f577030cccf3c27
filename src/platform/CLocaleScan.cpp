// ScanCLocale: vsscanf with this thread switched to the C locale for the call.
#include "platform/CLocaleScan.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>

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
