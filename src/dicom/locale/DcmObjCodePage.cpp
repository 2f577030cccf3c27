// ConvertCodePage: conversions between code pages go through UTF-16, as the platform converters do.
#include "dicom/locale/DcmObjCodePage.h"

#include "platform/CodePages.h"

#include <cstring>

namespace Dicom::Locale {

namespace {

UINT Resolve(UINT codePage)
{
    return codePage == 0 ? CodePages::GetACP() : codePage;
}

std::string_view Utf16Source(const char* source)
{
    std::size_t units = 0;
    while (source[2 * units] != 0 || source[2 * units + 1] != 0)
        ++units;
    return std::string_view(source, 2 * units);
}

std::u16string Units(std::string_view bytes)
{
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                         static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return units;
}

std::string Bytes(std::u16string_view units)
{
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

}  // namespace

HRESULT ConvertCodePageText(UINT fromCodePage, std::string_view source, UINT toCodePage, std::string& converted)
{
    converted.clear();
    const UINT from = Resolve(fromCodePage);
    const UINT to = Resolve(toCodePage);
    if (!CodePages::IsKnown(from) || !CodePages::IsKnown(to))
        return E_FAIL;
    if (from == to) {
        converted.assign(source);
        return S_OK;
    }
    std::u16string wide;
    if (from == kUtf16CodePage)
        wide = Units(source);
    else if (!CodePages::ToWide(from, source, wide))
        return E_FAIL;
    if (to == kUtf16CodePage) {
        converted = Bytes(wide);
        return S_OK;
    }
    return CodePages::FromWide(to, wide, converted) ? S_OK : E_FAIL;
}

HRESULT ConvertCodePage(UINT fromCodePage, const char* source, UINT toCodePage, char* destination,
                        UINT destinationSize, UINT* length)
{
    if (!length)
        return E_INVALIDARG;
    *length = 0;
    if (!source || !destination)
        return S_OK;
    const UINT from = Resolve(fromCodePage);
    const UINT to = Resolve(toCodePage);
    const std::string_view text = from == kUtf16CodePage ? Utf16Source(source) : std::string_view(source);
    if (from == to && destinationSize == 0) {
        *length = static_cast<UINT>(text.size());
        return S_OK;
    }
    std::string converted;
    if (FAILED(ConvertCodePageText(from, text, to, converted)))
        return E_FAIL;
    const std::size_t terminator = to == kUtf16CodePage ? 2 : 1;
    if (converted.size() + terminator > destinationSize)
        return E_FAIL;
    std::memcpy(destination, converted.data(), converted.size());
    std::memset(destination + converted.size(), 0, terminator);
    *length = static_cast<UINT>(converted.size());
    return S_OK;
}

}  // namespace Dicom::Locale
