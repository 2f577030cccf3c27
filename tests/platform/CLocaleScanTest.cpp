// ScanDecimalInt: "%d" reading, refusing the numbers no int holds.
#include "platform/CLocaleScan.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

struct IntCase {
    const char* name;
    const char* text;
    bool read;
    int number;     // when read
    int endOffset;  // where the reading stopped
};

class ScanDecimalIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ScanDecimalIntTest, ReadsAsPercentDWhereTheNumberFits)
{
    const IntCase& c = GetParam();
    int number = 12345;
    const char* end = nullptr;
    // A nonzero preset lets a refused read show that the output is left untouched.
    EXPECT_EQ(ScanDecimalInt(c.text, &number, &end), c.read);
    // Where no digits follow the optional sign, end goes back to the start of the text (0 for "
    // -x"); on overflow it still moves past every digit, 30 for the thirty-digit case.
    EXPECT_EQ(end - c.text, c.endOffset);
    if (!c.read) {
        EXPECT_EQ(number, 12345);
        return;
    }
    EXPECT_EQ(number, c.number);
    // Where the number fits, sscanf reads the same number and stops at the same character.
    int scanned = 0;
    int consumed = 0;
    // %n counts no conversion, so a successful read returns 1, and consumed gets the stopping
    // offset to compare with endOffset.
    ASSERT_EQ(ScanCLocale(c.text, "%d%n", &scanned, &consumed), 1);
    EXPECT_EQ(scanned, c.number);
    EXPECT_EQ(consumed, c.endOffset);
}

// Leading zeros do not count towards the size, so twelve digits still read as 12; 4294967297 is
// refused, not read as 1 from its low 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScanDecimalIntTest,
    testing::Values(IntCase{"Plain", "42", true, 42, 2},
                    IntCase{"BlanksSignAndTrailingText", " \t\n-17x", true, -17, 6},
                    IntCase{"PlusSign", "+8.5", true, 8, 2},
                    IntCase{"LeadingZerosBeyondTenDigits", "000000000012", true, 12, 12},
                    IntCase{"LargestInt", "2147483647", true, INT_MAX, 10},
                    IntCase{"SmallestInt", "-2147483648", true, INT_MIN, 11},
                    IntCase{"OneBeyondTheLargest", "2147483648", false, 0, 10},
                    IntCase{"OneBeyondTheSmallest", "-2147483649", false, 0, 11},
                    IntCase{"LowBitsOfAnInt", "4294967297", false, 0, 10},
                    IntCase{"BeyondTheLongLongs", "123456789012345678901234567890", false, 0, 30},
                    IntCase{"SignAlone", " -x", false, 0, 0}, IntCase{"BlankBetweenSignAndDigits", "- 5", false, 0, 0},
                    IntCase{"NoDigits", "abc", false, 0, 0}, IntCase{"Empty", "", false, 0, 0}),
    [](const testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

// A null text or a null output gives false, and the two-argument call shows the end pointer is
// optional.
TEST(ScanDecimalIntNull, ReadsNothing)
{
    int number = 7;
    EXPECT_FALSE(ScanDecimalInt(nullptr, &number));
    EXPECT_EQ(number, 7);
    EXPECT_FALSE(ScanDecimalInt("5", nullptr));
}

}  // namespace
