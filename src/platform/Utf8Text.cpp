// Utf8Text: the sequences of RFC 3629, their lead bytes and the code points they may hold.
#include "platform/Utf8Text.h"

namespace {

constexpr unsigned kLastCodePoint = 0x10FFFF;
constexpr unsigned kFirstSurrogate = 0xD800;
constexpr unsigned kLastSurrogate = 0xDFFF;
constexpr unsigned char kContinuationMask = 0xC0;
constexpr unsigned char kContinuationBits = 0x80;

// The number of continuation bytes a lead byte announces and the smallest code point of that length;
// false for a byte that leads no sequence (a continuation byte, C0, C1, F5 to FF).
bool SequenceOf(unsigned char lead, std::size_t& continuations, unsigned& smallest)
{
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        smallest = 0x10000;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::size_t Utf8Text::SequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t continuations = 0;
    unsigned smallest = 0;
    if (!SequenceOf(lead, continuations, smallest) || text.size() <= continuations)
        return 0;
    unsigned codePoint = lead & (0x3Fu >> continuations);
    for (std::size_t k = 1; k <= continuations; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & kContinuationMask) != kContinuationBits)
            return 0;
        codePoint = codePoint << 6 | (next & 0x3Fu);
    }
    if (codePoint < smallest || codePoint > kLastCodePoint ||
        (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate))
        return 0;
    return continuations + 1;
}

bool Utf8Text::IsValid(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::size_t Utf8Text::CountCharacters(std::string_view text)
{
    std::size_t characters = 0;
    for (; !text.empty(); ++characters) {
        const std::size_t length = SequenceLength(text);
        text.remove_prefix(length == 0 ? 1 : length);
    }
    return characters;
}
