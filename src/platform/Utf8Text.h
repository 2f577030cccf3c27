// Utf8Text: walking UTF-8 text (RFC 3629) one character at a time.
#pragma once

#include <cstddef>
#include <string_view>

class Utf8Text {
public:
    // The length in bytes, 1 to 4, of the valid UTF-8 sequence that the text begins with; 0 when the text
    // is empty or begins with a byte that starts no valid sequence: a continuation byte, C0, C1, F5 to FF,
    // a sequence cut short, an overlong form, a surrogate or a code point above U+10FFFF.
    static std::size_t SequenceLength(std::string_view text);
    // True when the whole text is valid UTF-8.
    static bool IsValid(std::string_view text);
    // The characters of the text: one for each valid UTF-8 sequence, and one for each byte that is part of
    // no valid sequence (a Latin-1 byte, a stray continuation byte, each byte of a sequence cut short).
    static std::size_t CountCharacters(std::string_view text);
};
