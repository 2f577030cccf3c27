// ConvertCodePage: conversions between code pages, through UTF-16 as the platform converter does.
#include "dicom/locale/DcmObjCodePage.h"

#include "platform/CodePageConverter.h"
#include "platform/CodePages.h"

#include <cstring>

namespace Dicom::Locale {

namespace {

UINT Resolve(UINT codePage)
{
    // 0 means the ANSI code page, looked up on each call.
    return codePage == 0 ? CodePages::GetACP() : codePage;
}

// Counts two-byte units up to the first all-zero unit and excludes it. "A\0B\0\0\0" gives 2 units,
// which is 4 bytes. The source must end with a zero unit.
std::string_view Utf16Source(const char* source)
{
    std::size_t units = 0;
    while (source[2 * units] != 0 || source[2 * units + 1] != 0)
        ++units;
    return std::string_view(source, 2 * units);
}

}  // namespace

HRESULT ConvertCodePageText(UINT fromCodePage, std::string_view source, UINT toCodePage, std::string& converted)
{
    CodePageConverter converter(fromCodePage, toCodePage);
    return converter.Convert(source, converted) ? S_OK : E_FAIL;
}

HRESULT ConvertCodePage(UINT fromCodePage, const char* source, UINT toCodePage, char* destination,
                        UINT destinationSize, UINT* length)
{
    // *length is zeroed before every other outcome, so on any failure it reads 0.
    if (!length)
        return E_INVALIDARG;
    *length = 0;
    // Null source or destination is not an error: it returns S_OK with length 0.
    if (!source || !destination)
        return S_OK;
    const UINT from = Resolve(fromCodePage);
    const UINT to = Resolve(toCodePage);
    const std::string_view text = from == kUtf16CodePage ? Utf16Source(source) : std::string_view(source);
    // A size query that only works when both code pages match. It reports the source's byte size
    // without converting and leaves destination untouched.
    if (from == to && destinationSize == 0) {
        *length = static_cast<UINT>(text.size());
        return S_OK;
    }
    std::string converted;
    if (FAILED(ConvertCodePageText(from, text, to, converted)))
        return E_FAIL;
    // UTF-16 ends with a two-byte zero unit. 10 converted bytes therefore need a destinationSize
    // of 12, or 11 for a single-byte target.
    const std::size_t terminator = to == kUtf16CodePage ? 2 : 1;
    // Too small a destination fails before anything is copied.
    if (converted.size() + terminator > destinationSize)
        return E_FAIL;
    std::memcpy(destination, converted.data(), converted.size());
    std::memset(destination + converted.size(), 0, terminator);
    *length = static_cast<UINT>(converted.size());
    return S_OK;
}

}  // namespace Dicom::Locale
