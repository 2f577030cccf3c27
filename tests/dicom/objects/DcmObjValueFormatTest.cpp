// Value formatting: the display text of every VR, decimal strings, age strings and trace lines.
#include "dicom/objects/DcmObjValueFormat.h"

#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_SqItem.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Dicom::DicomObjects {
namespace {

// Each int is cut to its low byte, so the values are given as byte values from 0 to 255.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        bytes.push_back(static_cast<BYTE>(v));
    return bytes;
}

std::vector<BYTE> Text(const std::string& text)
{
    // Returns the characters of the text as bytes, with no terminating NUL.
    return {text.begin(), text.end()};
}

std::vector<BYTE> Repeated(std::size_t count, BYTE value)
{
    return std::vector<BYTE>(count, value);
}

struct FormatCase {
    const char* name;
    WORD group;
    WORD element;
    DCMOBJ_VR vr;
    std::vector<BYTE> value;
    // The output limit passed to FormatValue.
    UINT max;
    std::string expected;
};

class FormatValueTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatValueTable, GivesTheDisplayText)
{
    const FormatCase& c = GetParam();
    // An empty value is passed as a null pointer with length 0.
    CDcmObj_Item item(c.group, c.element, c.vr, static_cast<UINT>(c.value.size()),
                      c.value.empty() ? nullptr : c.value.data());
    // Starts non-empty so that the cases expecting empty text show FormatValue replaces the output
    // rather than appending to it.
    CString out("stale");
    EXPECT_EQ(item.FormatValue(out, c.max), S_OK);
    EXPECT_EQ(out.str(), c.expected);
}

// Longer than every max used in the table, so it is always cut.
const std::string kLongText(300, 'x');

// Text VRs come out in double quotes, cut so that the quotes fit in max: 98 x plus two quotes make
// 100. Numbers come out in decimal, then bracketed hex, each followed by a space. Bytes 00 02 are
// the little-endian US 512, [0200]; SS -2 shows sign-extended as FFFFFFFE; UL 0xEE6B2800 shows
// unsigned as 4000000000; FL 00 00 C0 3F is 1.5. OW shows each word in brackets, and UN and OB
// show each byte. A trailing part shorter than one number is dropped without an ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatValueTable,
    testing::Values(
        FormatCase{"PersonNameQuoted", 0x0010, 0x0010, DCMOBJ_VR_PN, Text("Doe^John"), 100, "\"Doe^John\""},
        FormatCase{"LongTextCutToMaxMinusTwo", 0x0020, 0x4000, DCMOBJ_VR_LT, Text(kLongText), 100,
                   "\"" + std::string(98, 'x') + "\""},
        FormatCase{"BackslashesStay", 0x0008, 0x0008, DCMOBJ_VR_CS, Text("ORIGINAL\\PRIMARY"), 100,
                   "\"ORIGINAL\\PRIMARY\""},
        FormatCase{"TextEndsAtFirstNul", 0x0008, 0x0018, DCMOBJ_VR_UI, Bytes({'1', '.', '2', 0}), 100, "\"1.2\""},
        FormatCase{"TextPixelDataWithoutTerminatorStopsAtItsLength", 0x7FE0, 0x0010, DCMOBJ_VR_LO, Text("ABCD"), 100,
                   "\"ABCD\""},
        FormatCase{"UnsignedShortsWithHex", 0x0028, 0x0010, DCMOBJ_VR_US, Bytes({1, 0, 2, 0, 0, 2}), 100,
                   "1 [0001] 2 [0002] 512 [0200] "},
        FormatCase{"SignedShortShowsEightHexDigits", 0x0028, 0x0106, DCMOBJ_VR_SS, Bytes({0xFE, 0xFF}), 100,
                   "-2 [FFFFFFFE] "},
        FormatCase{"SignedLong", 0x0018, 0x6020, DCMOBJ_VR_SL, Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 100,
                   "-1 [FFFFFFFF] "},
        FormatCase{"UnsignedLongAboveTwoToThe31", 0x0004, 0x1200, DCMOBJ_VR_UL, Bytes({0x00, 0x28, 0x6B, 0xEE}), 100,
                   "4000000000 [EE6B2800] "},
        FormatCase{"AttributeTag", 0x0020, 0x5000, DCMOBJ_VR_AT, Bytes({0x10, 0x00, 0x20, 0x00}), 100, "0010:0020 "},
        FormatCase{"Float", 0x0018, 0x9306, DCMOBJ_VR_FL, Bytes({0x00, 0x00, 0xC0, 0x3F}), 100, "1.5 "},
        FormatCase{"Double", 0x0018, 0x9307, DCMOBJ_VR_FD, Bytes({0, 0, 0, 0, 0, 0, 0x02, 0x40}), 100, "2.25 "},
        FormatCase{"DoubleOfFourBytesIsEmpty", 0x0018, 0x9307, DCMOBJ_VR_FD, Bytes({0, 0, 0x02, 0x40}), 100, ""},
        FormatCase{"OtherWords", 0x6000, 0x3000, DCMOBJ_VR_OW, Bytes({0x34, 0x12, 0x78, 0x56}), 100, "[1234][5678]"},
        FormatCase{"UnknownBytes", 0x0019, 0x1001, DCMOBJ_VR_UN, Bytes({0x01, 0xFF}), 100, "[01][FF]"},
        FormatCase{"PartialLastValueHiddenWithoutEllipsisInShortText", 0x0028, 0x0010, DCMOBJ_VR_US,
                   Bytes({1, 0, 7}), 100, "1 [0001] "},
        FormatCase{"OtherBytesFillingMaxWithoutEllipsis", 0x0009, 0x0010, DCMOBJ_VR_OB, Repeated(1000, 0xAB), 100,
                   [] {
                       std::string s;
                       // Twenty-four groups of four characters make 96 in all, with max 100 and no
                       // ellipsis.
                       for (int i = 0; i < 24; ++i)
                           s += "[AB]";
                       return s;
                   }()},
        FormatCase{"OtherBytesCutWithEllipsis", 0x0009, 0x0010, DCMOBJ_VR_OB, Repeated(1000, 0xAB), 50,
                   [] {
                       std::string s;
                       // With max 50 there are twelve groups, 48 characters, and then "...".
                       for (int i = 0; i < 12; ++i)
                           s += "[AB]";
                       return s + "...";
                   }()},
        FormatCase{"TinyMaxGivesEmptyQuotes", 0x0010, 0x0010, DCMOBJ_VR_PN, Text("Doe"), 1, "\"\""},
        FormatCase{"SequenceIsEmpty", 0x0040, 0xA730, DCMOBJ_VR_SQ, {}, 100, ""},
        FormatCase{"NoValueIsEmpty", 0x0010, 0x0010, DCMOBJ_VR_PN, {}, 100, ""}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(FormatValue, PixelDataHeaderWithoutValueIsEmpty)
{
    // Declares a 524288-byte length but holds no value.
    CDcmObj_Item item(0x7FE0, 0x0010, DCMOBJ_VR_OW, 524288, nullptr);
    CString out;
    item.FormatValue(out, 100);
    // Only the output is checked here, not the returned HRESULT.
    EXPECT_TRUE(out.IsEmpty());
}

// Runs a check with a comma-decimal process locale when the machine has one.
class CommaLocale : public testing::Test {
protected:
    void SetUp() override
    {
        // The name returned by setlocale can be overwritten by later setlocale calls. So it is
        // copied into a std::string before the locale changes.
        previous_ = std::setlocale(LC_ALL, nullptr);
        // Tries two common spellings of the German UTF-8 locale name, and skips the test when
        // neither is installed.
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE.utf8"))
            GTEST_SKIP() << "no de_DE locale on this machine";
    }
    // Restores the saved locale, so later tests run under the locale they started with.
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_F(CommaLocale, NumbersKeepTheDecimalPoint)
{
    // Under a comma locale, a locale-aware conversion would give "12,5". The result must still use
    // a point.
    EXPECT_EQ(FormatDecimalString(12.5).str(), "12.5");
    EXPECT_EQ(FormatDecimalString(0.0000125).str(), "0.0000125");
    const auto value = Bytes({0x00, 0x00, 0xC0, 0x3F});
    CDcmObj_Item item(0x0018, 0x9306, DCMOBJ_VR_FL, 4, value.data());
    CString out;
    item.FormatValue(out, 100);
    EXPECT_EQ(out.str(), "1.5 ");
}

struct DecimalCase {
    const char* name;
    double value;
    const char* expected;
};

class DecimalStringTable : public testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalStringTable, FormatsByMagnitude)
{
    EXPECT_EQ(FormatDecimalString(GetParam().value).str(), GetParam().expected);
}

// Whole numbers from 1000000 to 2000000000 are truncated toward zero. Outside that range, large
// values take %g style, so 999999.5 rounds to 1e+06 at six significant digits. Small values down
// to 0.00000001 are fixed without trailing zeros. 0.000000001 falls back to 1e-09, and NaN and
// both infinities give empty text.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecimalStringTable,
    testing::Values(DecimalCase{"MillionsTruncated", 1234567.8, "1234567"},
                    DecimalCase{"NegativeMillionsTruncatedTowardZero", -1234567.8, "-1234567"},
                    DecimalCase{"LowerBoundOfWholeNumbers", 1000000.0, "1000000"},
                    DecimalCase{"UpperBoundOfWholeNumbers", 2000000000.0, "2000000000"},
                    DecimalCase{"AboveTheWholeNumbersUsesG", 2500000000.0, "2.5e+09"},
                    DecimalCase{"JustBelowAMillionUsesG", 999999.5, "1e+06"},
                    DecimalCase{"SmallFixedWithoutTrailingZeros", 0.0000125, "0.0000125"},
                    DecimalCase{"NegativeSmallFixed", -0.00005, "-0.00005"},
                    DecimalCase{"SmallestFixed", 0.00000001, "0.00000001"},
                    DecimalCase{"BelowTheFixedRangeUsesG", 0.000000001, "1e-09"},
                    DecimalCase{"OneTenThousandthUsesG", 0.0001, "0.0001"}, DecimalCase{"Half", 0.5, "0.5"},
                    DecimalCase{"Zero", 0.0, "0"}, DecimalCase{"TwelveAndAHalf", 12.5, "12.5"},
                    DecimalCase{"NotANumberHasNoDecimalString", std::numeric_limits<double>::quiet_NaN(), ""},
                    DecimalCase{"InfinityHasNoDecimalString", std::numeric_limits<double>::infinity(), ""},
                    DecimalCase{"NegativeInfinityHasNoDecimalString", -std::numeric_limits<double>::infinity(), ""}),
    [](const testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

struct AgeCase {
    const char* name;
    COleDateTime from;
    COleDateTime to;
    int unit;
    const char* expected;
};

COleDateTime Date(int year, int month, int day)
{
    // The time of day is midnight, so only whole days separate two dates.
    return COleDateTime(year, month, day, 0, 0, 0);
}

COleDateTime InvalidDate()
{
    // A default-constructed date, marked invalid through SetStatus, so the cases can check that
    // invalid input gives empty text.
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

class AgeStringTable : public testing::TestWithParam<AgeCase> {};

TEST_P(AgeStringTable, CountsInTheUnit)
{
    const AgeCase& c = GetParam();
    EXPECT_EQ(FormatAgeString(c.from, c.to, c.unit).str(), c.expected);
}

// By these cases, unit 0 gives days, 1 weeks, 2 months and 3 years; 4, -1 and 7 let the function
// choose. From 15 March to 1 April 2000 is 17 days, "017D", or 2 whole weeks, "002W". To 15 May is
// 61 days, over 60, so 8 weeks. A year is 52 weeks, over 50, so 12 months. Ten years are 120
// months, over 48, so years. Only completed months and years count. Over 999 units, a negative
// span or an invalid date gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Rows, AgeStringTable,
    testing::Values(AgeCase{"ChosenDaysUpToSixty", Date(2000, 3, 15), Date(2000, 4, 1), 4, "017D"},
                    AgeCase{"ChosenWeeksAboveSixtyDays", Date(2000, 3, 15), Date(2000, 5, 15), 4, "008W"},
                    AgeCase{"ChosenMonthsAboveFiftyWeeks", Date(2000, 3, 15), Date(2001, 3, 15), -1, "012M"},
                    AgeCase{"ChosenYearsAboveFortyEightMonths", Date(2000, 3, 15), Date(2010, 3, 15), 7, "010Y"},
                    AgeCase{"YearsBeforeTheAnniversary", Date(2000, 3, 15), Date(2015, 3, 14), 3, "014Y"},
                    AgeCase{"YearsOnTheAnniversary", Date(2000, 3, 15), Date(2015, 3, 15), 3, "015Y"},
                    AgeCase{"YearsEarlierMonth", Date(2000, 3, 15), Date(2015, 2, 20), 3, "014Y"},
                    AgeCase{"MonthsBeforeTheDay", Date(2000, 3, 15), Date(2000, 5, 14), 2, "001M"},
                    AgeCase{"WeeksRoundDown", Date(2000, 3, 15), Date(2000, 4, 1), 1, "002W"},
                    AgeCase{"SameDay", Date(2000, 3, 15), Date(2000, 3, 15), 0, "000D"},
                    AgeCase{"TooManyDays", Date(2000, 1, 1), Date(2003, 1, 1), 0, ""},
                    AgeCase{"TooManyYearsForAnyUnit", Date(1000, 1, 1), Date(2001, 1, 1), 4, ""},
                    AgeCase{"ToBeforeFrom", Date(2000, 4, 1), Date(2000, 3, 15), 0, ""},
                    AgeCase{"InvalidFrom", InvalidDate(), Date(2000, 3, 15), 0, ""},
                    AgeCase{"InvalidTo", Date(2000, 3, 15), InvalidDate(), 3, ""}),
    [](const testing::TestParamInfo<AgeCase>& info) { return std::string(info.param.name); });

TEST(TraceLine, NamesTagVRLengthAndSequenceItems)
{
    CDcmObj_Item name(0x0010, 0x0010, DCMOBJ_VR_PN, 8, "Doe^John");
    // Group and element are lowercase hex without leading zeros, and the length is decimal.
    EXPECT_EQ(FormatTraceLine(name).str(), "Group:0x10 Element:0x10  VR:PN  VRCode:0xf Length:8 Has_Sq:0\n");

    CDcmObj_Item sequence(0x0040, 0xA730, DCMOBJ_VR_SQ, CDcmObj_Item::kUndefinedLength, nullptr);
    sequence.AddSqItem();
    // The undefined length prints as -1, and Has_Sq is 1 once the sequence holds an item.
    EXPECT_EQ(FormatTraceLine(sequence).str(),
              "Group:0x40 Element:0xa730  VR:SQ  VRCode:0x12 Length:-1 Has_Sq:1\n");
}

}  // namespace
}  // namespace Dicom::DicomObjects
