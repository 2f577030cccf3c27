// CodePageConverter: the two iconv conversions, to UTF-16 and from it, kept for the converter's life.
#include "platform/CodePageConverter.h"

#include "platform/CodePages.h"
#include "platform/IconvConverter.h"

namespace {

constexpr char kUtf16Name[] = "UTF-16LE";
constexpr std::size_t kUtf16UnitSize = 2;
// U+FFFD as UTF-16 little endian: what a malformed or unmapped byte becomes.
constexpr std::string_view kReplacementCharacter("\xFD\xFF", 2);
// What a character the target code page lacks (or a lone surrogate) becomes.
constexpr std::string_view kDefaultCharacter("?");

UINT Resolve(UINT codePage)
{
    return codePage == CP_ACP ? CodePages::GetACP() : codePage;
}

}  // namespace

CodePageConverter::CodePageConverter(UINT fromCodePage, UINT toCodePage)
    : from_(Resolve(fromCodePage)), to_(Resolve(toCodePage))
{
    if (!CodePages::IsKnown(from_) || !CodePages::IsKnown(to_))
        return;
    if (from_ != to_ && from_ != CP_UTF16LE)
        toUtf16_ = std::make_unique<IconvConverter>(kUtf16Name, CodePages::GetIconvName(from_));
    if (from_ != to_ && to_ != CP_UTF16LE)
        fromUtf16_ = std::make_unique<IconvConverter>(CodePages::GetIconvName(to_), kUtf16Name);
    valid_ = (!toUtf16_ || toUtf16_->Valid()) && (!fromUtf16_ || fromUtf16_->Valid());
}

CodePageConverter::~CodePageConverter() = default;

bool CodePageConverter::Convert(std::string_view text, std::string& converted)
{
    converted.clear();
    if (!valid_)
        return false;
    if (from_ == to_) {
        converted.assign(text);
        return true;
    }
    std::string utf16;
    if (toUtf16_)
        toUtf16_->Convert(text, utf16, kReplacementCharacter, 1);
    else
        utf16.assign(text.substr(0, text.size() - text.size() % kUtf16UnitSize));  // a lone last byte is no unit
    if (fromUtf16_)
        fromUtf16_->Convert(utf16, converted, kDefaultCharacter, kUtf16UnitSize);
    else
        converted = std::move(utf16);
    return true;
}
