// Tests of walking UTF-8 text: valid sequences, what RFC 3629 refuses, and counting characters.
#include "platform/Utf8Text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

namespace {

// Each row: a text, the length of the sequence it begins with (0 for none), whether it is valid UTF-8
// throughout, and its characters, where every byte outside a valid sequence counts one.
struct Utf8Case {
    const char* name;
    std::string text;
    std::size_t firstSequence;
    bool valid;
    std::size_t characters;
};

void PrintTo(const Utf8Case& row, std::ostream* out)
{
    *out << row.name;
}

class Utf8TextTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8TextTest, WalksValidSequencesAndCountsEveryOtherByteOnce)
{
    const Utf8Case& row = GetParam();
    EXPECT_EQ(Utf8Text::SequenceLength(row.text), row.firstSequence);
    EXPECT_EQ(Utf8Text::IsValid(row.text), row.valid);
    EXPECT_EQ(Utf8Text::CountCharacters(row.text), row.characters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8TextTest,
    testing::Values(
        Utf8Case{"Empty", "", 0, true, 0},
        Utf8Case{"Ascii", "Doe^John", 1, true, 8},
        Utf8Case{"NulAndControls", std::string("a\0\x1B\x7F", 4), 1, true, 4},
        Utf8Case{"TwoBytes", "\xC3\xA9t\xC3\xA9", 2, true, 3},                           // été
        Utf8Case{"ThreeBytes", "\xE2\x82\xAC", 3, true, 1},                               // €
        Utf8Case{"FourBytes", "\xF0\x9D\x84\x9E", 4, true, 1},                            // 𝄞
        Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", 4, true, 1},                        // U+10FFFF
        Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", 3, true, 1},                     // U+D7FF
        Utf8Case{"HundredLatinOneMicro", std::string(100, '\xB5'), 0, false, 100},  // µ, a continuation byte
        Utf8Case{"HundredLatinOneAcute", std::string(100, '\xE9'), 0, false, 100},  // é, a lead byte
        Utf8Case{"LatinOneName", "M\xFCller", 1, false, 6},
        Utf8Case{"StrayContinuations", "\x80\xBF", 0, false, 2},
        Utf8Case{"TwoBytesCutShort", "\xC3", 0, false, 1},
        Utf8Case{"ThreeBytesCutShort", "\xE2\x82", 0, false, 2},
        Utf8Case{"FourBytesCutShortBeforeAscii", "\xF0\x9D\x84" "a", 0, false, 4},
        Utf8Case{"LeadBeforeALeadByte", "\xC3\xC3\xA9", 0, false, 2},
        Utf8Case{"OverlongSlash", "\xC0\xAF", 0, false, 2},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", 0, false, 3},
        Utf8Case{"OverlongFourBytes", "\xF0\x80\x80\xAF", 0, false, 4},
        Utf8Case{"Surrogate", "\xED\xA0\x80", 0, false, 3},
        Utf8Case{"BeyondLastCodePoint", "\xF4\x90\x80\x80", 0, false, 4},
        Utf8Case{"NeverALead", "\xF5\xFE\xFF", 0, false, 3},
        Utf8Case{"Mixed", "R\xC3\xB6ntgen \xE9 \xE2\x82\xAC\x80", 1, false, 12}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
