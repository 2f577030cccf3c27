// CString: formatting independent of the process locale, and the text operations.
#include "platform/CString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Sets the process numeric locale for the scope of a test, when the machine has it.
class NumericLocale {
public:
    // setlocale's returned name may be overwritten by the next call, so it is copied before the
    // switch; a null answer falls back to "C".
    explicit NumericLocale(const char* name)
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        previous_ = current ? current : "C";
        // When the locale is missing, setlocale returns null and leaves the process locale as it
        // was.
        available_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    // Restores the saved locale even when the test fails or skips, so later tests see the
    // original.
    ~NumericLocale() { std::setlocale(LC_NUMERIC, previous_.c_str()); }
    bool Available() const { return available_; }

private:
    std::string previous_;
    bool available_ = false;
};

TEST(CStringFormat, UsesTheCLocaleWhateverTheProcessLocale)
{
    NumericLocale german("de_DE.UTF-8");
    if (!german.Available())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup generates it)";
    // Proves the locale took effect, since a comma separator here shows snprintf follows it, while
    // CString::Format below must still print points.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale did not take effect";

    CString text;
    text.Format("%.2f|%g|%e", 1234.5, 0.25, 1.0);
    EXPECT_STREQ(text, "1234.50|0.25|1.000000e+00");
}

TEST(CStringFormat, PassesCStringArgumentsAsText)
{
    const CString name("Patient's Name");
    CString text;
    // The CString goes through the variadic list and prints as its text, and %04X pads 0x10 to
    // 0010.
    text.Format("(%04X,%04X) %s [%d]", 0x10u, 0x10u, name, 7);
    EXPECT_STREQ(text, "(0010,0010) Patient's Name [7]");
    text.AppendFormat(" %s", CString("more"));
    EXPECT_STREQ(text, "(0010,0010) Patient's Name [7] more");
}

TEST(CStringFormat, HandlesLongOutputAndEmptyResults)
{
    CString text;
    // A 100000-character result is kept whole, and formatting "" then empties the earlier text.
    text.Format("%s", CString(std::string(100000, 'x')));
    EXPECT_EQ(text.GetLength(), 100000);
    text.Format("%s", "");
    EXPECT_TRUE(text.IsEmpty());
}

// Counts past the end clamp to the whole string, starts past the end and negative counts give
// empty strings.
TEST(CStringText, SubstringsClampOutOfRangeArguments)
{
    const CString text("DERIVED");
    EXPECT_STREQ(text.Left(3), "DER");
    EXPECT_STREQ(text.Left(50), "DERIVED");
    EXPECT_STREQ(text.Mid(3), "IVED");
    EXPECT_STREQ(text.Mid(3, 2), "IV");
    EXPECT_STREQ(text.Mid(10), "");
    EXPECT_STREQ(text.Right(2), "ED");
    EXPECT_STREQ(text.Right(-1), "");
}

TEST(CStringText, FindTrimReplaceAndTokenize)
{
    CString text("  ORIGINAL\\PRIMARY  ");
    text.Trim();
    EXPECT_STREQ(text, "ORIGINAL\\PRIMARY");
    // Offsets are zero-based: "ORIGINAL" has 8 characters, so the backslash is at 8 and "PRI" at
    // 9; searching from 10 misses.
    EXPECT_EQ(text.Find('\\'), 8);
    EXPECT_EQ(text.Find("PRI"), 9);
    EXPECT_EQ(text.Find("PRI", 10), -1);
    // Replace returns how many occurrences it changed.
    EXPECT_EQ(text.Replace("\\", "/"), 1);
    EXPECT_STREQ(text, "ORIGINAL/PRIMARY");

    int start = 0;
    const CString list("a, b,,c");
    // The delimiter argument is a set of characters, and runs of them are skipped, so ",," yields
    // no empty token; after the last token an empty string comes back and start becomes -1.
    EXPECT_STREQ(list.Tokenize(", ", start), "a");
    EXPECT_STREQ(list.Tokenize(", ", start), "b");
    EXPECT_STREQ(list.Tokenize(", ", start), "c");
    EXPECT_STREQ(list.Tokenize(", ", start), "");
    EXPECT_EQ(start, -1);
}

}  // namespace
