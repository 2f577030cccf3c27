// CodePageConverter: one converter, set up once, converts a run of texts each as if it were alone.
#include "platform/CodePageConverter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Texts converted in a row with the same converter, and what each one gives.
struct RunCase {
    const char* name;
    UINT from;
    UINT to;
    std::vector<std::string> texts;
    std::vector<std::string> expected;
};

class ConverterRun : public testing::TestWithParam<RunCase> {};

TEST_P(ConverterRun, ConvertsEachTextOnItsOwn)
{
    CodePageConverter converter(GetParam().from, GetParam().to);
    ASSERT_TRUE(converter.Valid());
    ASSERT_EQ(GetParam().texts.size(), GetParam().expected.size());
    for (size_t i = 0; i < GetParam().texts.size(); ++i) {
        std::string converted = "stale";
        ASSERT_TRUE(converter.Convert(GetParam().texts[i], converted)) << "text " << i;
        EXPECT_EQ(converted, GetParam().expected[i]) << "text " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ConverterRun,
    testing::Values(
        RunCase{"LatinOneToUtf8", 28591, 65001, {"M\xFCller", "", "Doe^John", "\xC4\xE9"},
                {"M\xC3\xBCller", "", "Doe^John", "\xC3\x84\xC3\xA9"}},
        // Each byte of a sequence cut short or malformed is replaced, and the next text starts afresh.
        RunCase{"MalformedUtf8ThenValid", 65001, 28591, {"\xC3", "\xC3\xA9", "a\xFF" "b", "\xE2\x82", "\xC3\xBC"},
                {"?", "\xE9", "a?b", "??", "\xFC"}},
        RunCase{"Utf8ToGreek", 65001, 28597, {"\u03B1\u03B2", "\u4E2D", "\u03B3"}, {"\xE1\xE2", "?", "\xE3"}},
        RunCase{"Utf16ToUtf8", 1200, 65001, {"A\0\xE9\0"s, "A\0B"s, "\x3D\xD8"s}, {"A\xC3\xA9", "A", "?"}},
        RunCase{"Utf8ToUtf16", 65001, 1200, {"A\xC3\xA9", "\xF0\x9F\x98\x80"}, {"A\0\xE9\0"s, "\x3D\xD8\x00\xDE"s}},
        RunCase{"AnsiIsUtf8", 0, 65001, {"M\xFCller", "\xC3\xBC"}, {"M\xFCller", "\xC3\xBC"}},
        RunCase{"Windows1252ToUtf8", 1252, 0, {"\x80", "\xE9"}, {"\xE2\x82\xAC", "\xC3\xA9"}}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

TEST(CodePageConverter, UnknownCodePageConvertsNothing)
{
    for (const auto& [from, to] : {std::pair<UINT, UINT>{932, 65001}, {65001, 932}}) {
        CodePageConverter converter(from, to);
        EXPECT_FALSE(converter.Valid());
        std::string converted = "stale";
        EXPECT_FALSE(converter.Convert("abc", converted));
        EXPECT_TRUE(converted.empty());
    }
}

}  // namespace
