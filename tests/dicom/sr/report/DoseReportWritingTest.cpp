// Writing a dose report back without loss: numbers, qualifiers, character set, file mode, refused values.
#include "dicom/sr/content/DcmSRContentFields.h"
#include "dicom/sr/report/CDcmSR_DoseReport.h"
#include "dicom/sr/templates/DcmSRTemplateItems.h"

#include "ReportTestData.h"
#include "SharedTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>
#include <sys/stat.h>

namespace Dicom::DicomSR {
namespace {

using namespace Testing;
using DicomObjects::CDcmObj_Item;
using DicomObjects::CDcmObj_ItemList;
using DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE;
using DicomObjects::DCMOBJ_VR_CS;

// Returns the raw bytes of element (group, element), padding included, because the tests compare
// exactly what was written. It returns "absent" when the list has no such element and "" when the
// element has no value, so the expected-value tables can tell a missing (0008,0005) from an empty
// one.
std::string ElementText(const CDcmObj_ItemList& list, WORD group, WORD element)
{
    POSITION position = nullptr;
    const CDcmObj_Item* item = list.Find(group, element, position);
    if (!item)
        return "absent";
    return item->GetValue() ? std::string(reinterpret_cast<const char*>(item->GetValue()), item->GetLength()) : "";
}

// DS values of at most 16 characters: the shortest text that reads back to the same double, in fixed
// notation or with the shortest exponent; the nearest decimal that fits where no such text does.
struct DecimalCase {
    // Serves as both the test-name suffix and what PrintTo shows.
    const char* name;
    double value;
    // The text the formatter must return, character for character.
    const char* text;
    // True when the expected text reads back as the same double. False rows hold the nearest
    // decimal that fits, so only their text and its length are checked.
    bool exact;
};

// gtest finds this PrintTo by argument-dependent lookup, so failure messages show only the row's
// name instead of the struct's bytes.
void PrintTo(const DecimalCase& decimal, std::ostream* out)
{
    *out << decimal.name;
}

double ReadDecimal(const std::string& text)
{
    // Starts as NaN, so a text from_chars cannot parse leaves NaN, and NaN never passes
    // IsSameDouble.
    double read = std::numeric_limits<double>::quiet_NaN();
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

// Equality that also compares the sign bit, so 0.0 and -0.0 differ; the NegativeZero row needs
// "-0" to read back as -0.0. NaN is never the same as anything, itself included.
bool IsSameDouble(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

class ExactDecimalString : public testing::TestWithParam<DecimalCase> {};

TEST_P(ExactDecimalString, FitsADSAndReadsBack)
{
    const std::string text = FormatExactDecimalString(GetParam().value).str();
    EXPECT_EQ(text, GetParam().text);
    // Every text, exact or not, must fit the 16-character limit of a DS.
    EXPECT_LE(text.size(), 16u);
    if (GetParam().exact) {
        EXPECT_TRUE(IsSameDouble(ReadDecimal(text), GetParam().value)) << text;
    }
}

// These bound the double range for the edge rows: the largest finite double, the smallest normal
// one and the smallest subnormal one.
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestNormal = std::numeric_limits<double>::min();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

// The rows trace the length rule. 1.23456789012e-20 as "1.23456789012E-20" takes 17 characters, so
// its 12 digits are written as an integer and the exponent is lowered by 11 to -31, giving 16.
// Likewise 1.234567890123e20 becomes "1234567890123E8". The largest double fits 12 digits before
// "E297", but with a minus sign only 11 fit. The largest subnormal and the smallest normal share
// one 11-digit text.
INSTANTIATE_TEST_SUITE_P(
    Values, ExactDecimalString,
    testing::Values(DecimalCase{"Tenth", 0.1, "0.1", true}, DecimalCase{"Small", 1.07e-05, "1.07E-5", true},
                    DecimalCase{"FourteenDigits", 0.00015356864017, "0.00015356864017", true},
                    DecimalCase{"KiloVolts", 69.3977142857142, "69.3977142857142", true},
                    DecimalCase{"Negative", -180.0, "-180", true},
                    DecimalCase{"Large", 123456789012345.0, "123456789012345", true},
                    DecimalCase{"HundredThousand", 1e5, "1E5", true},
                    DecimalCase{"TwelveDigitsWithExponent", 1.23456789012e-5, "1.23456789012E-5", true},
                    DecimalCase{"Tiny", -1.25e-300, "-1.25E-300", true},
                    DecimalCase{"IntegerDigitsBeforeANegativeExponent", 1.23456789012e-20, "123456789012E-31", true},
                    DecimalCase{"IntegerDigitsBeforeAPositiveExponent", 1.234567890123e20, "1234567890123E8", true},
                    DecimalCase{"Zero", 0.0, "0", true},
                    DecimalCase{"NegativeZero", -0.0, "-0", true},
                    DecimalCase{"Half", 0.5, "0.5", true},
                    DecimalCase{"NegativeHalf", -0.5, "-0.5", true},
                    DecimalCase{"HundredThousandth", 1e-5, "1E-5", true},
                    // without the leading "0" the last digit fits
                    DecimalCase{"FifteenDigitsBelowOne", 0.063474398868818005, ".063474398868818", true},
                    DecimalCase{"NegativeFourteenDigitsBelowOne", -0.12345678901234, "-.12345678901234", true},
                    DecimalCase{"SmallestSubnormal", kSmallestSubnormal, "5E-324", true},
                    DecimalCase{"Subnormal", 1e-310, "1E-310", true},
                    DecimalCase{"LargestSubnormal", kSmallestNormal - kSmallestSubnormal, "22250738585E-318", false},
                    DecimalCase{"SmallestNormal", kSmallestNormal, "22250738585E-318", false},
                    DecimalCase{"LargestNormal", kLargest, "179769313486E297", false},
                    // the nearest decimal of 11 digits lies beyond the largest double: the one nearer zero
                    DecimalCase{"NegativeLargestNormal", -kLargest, "-17976931348E298", false},
                    DecimalCase{"Third", 1.0 / 3.0, ".333333333333333", false},
                    DecimalCase{"NegativeWithSeventeenDigits", -0.12345678901234567, "-.12345678901235", false}),
    [](const testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

// A random DS of at most 16 characters, of any form PS3.5 6.2 allows: an optional sign; digits with a
// point anywhere or none, leading zeros and an empty integer part included; an optional exponent, "E" or
// "e", with an optional sign and leading zeros. Most fill the 16 characters.
std::string RandomDecimalString(std::mt19937_64& random)
{
    // Draws an integer uniformly from low to high, both included, from the one engine, so the
    // whole string depends only on the seed.
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // Returns count random decimal digits; a count of 0 gives "".
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + pick(0, 9));
        return text;
    };
    // Two of the four entries are empty, so half the picks have no sign and the rest split evenly
    // between "-" and "+".
    const std::string sign[] = {"", "", "-", "+"};
    std::string exponent;
    // Two draws in three get an exponent. Its power runs up to 330, past the double range, and one
    // in five has a leading zero, as in "e-0330".
    if (pick(0, 2) != 0) {
        exponent = (pick(0, 1) ? "E" : "e") + sign[pick(0, 3)];
        const int power = pick(0, 330);
        exponent += std::string(static_cast<std::size_t>(pick(0, 4) == 0), '0') + std::to_string(power);
    }
    std::string text = sign[pick(0, 3)];
    const bool point = pick(0, 4) != 0;
    // The room is what the 16 characters leave for digits after the sign, exponent and point. For
    // example, "-", "E+045" and a point leave 16 - 6 - 1 = 9. The widest exponent "E-0330" with a
    // sign and a point still leaves 8.
    const int room = 16 - static_cast<int>(text.size() + exponent.size()) - (point ? 1 : 0);
    // In two draws of three all the room is filled; otherwise a random part is given up. At least
    // one digit always remains, since a DS needs one.
    const int count = std::max(1, room - (pick(0, 2) == 0 ? pick(0, room) : 0));
    // With a point, the integer part takes 0 to count-1 digits, so the fraction keeps at least one
    // digit and forms like ".5" occur. For example, count 9 with 3 integer digits gives
    // "-123.456789E+045".
    const int integerDigits = point ? pick(0, count - 1) : count;
    text += digits(integerDigits) + (point ? "." + digits(count - integerDigits) : "");
    return text + exponent;
}

// The grammar of a DS: an optional sign, digits with an optional point (one digit at least), an optional
// exponent; 16 characters at most.
bool IsDecimalString(const std::string& text)
{
    std::size_t at = 0;
    // Consumes a run of the given characters and returns its length. The '\0' test is needed
    // because strchr also matches the set's terminating nul, so an embedded nul byte in text would
    // otherwise be taken as a member.
    const auto skip = [&](const char* characters) {
        const std::size_t from = at;
        while (at < text.size() && std::strchr(characters, text[at]) && text[at] != '\0')
            ++at;
        return at - from;
    };
    // Consumes at most one such character, used for a sign.
    const auto skipOne = [&](const char* characters) {
        if (at < text.size() && std::strchr(characters, text[at]) && text[at] != '\0')
            ++at;
    };
    skipOne("+-");
    // Digits before and after the point count together, so "5", "5." and ".5" pass while "." alone
    // fails.
    std::size_t mantissaDigits = skip("0123456789");
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissaDigits += skip("0123456789");
    }
    if (mantissaDigits == 0)
        return false;
    // An exponent letter must be followed by at least one digit after its optional sign, so "1E"
    // and "1E+" fail.
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        ++at;
        skipOne("+-");
        if (skip("0123456789") == 0)
            return false;
    }
    // Anything left over, such as a space or a second point, fails, as does any text longer than
    // 16.
    return at == text.size() && text.size() <= 16;
}

// What strtod reads, as DCMTK and pydicom read a DS; NaN for what is not a whole number text.
double ReadWithStrtod(const std::string& text)
{
    char* end = nullptr;
    const double read = std::strtod(text.c_str(), &end);
    // Text that strtod stops short of reading to the end gives NaN. Overflowing input gives
    // strtod's infinity, which callers skip as not finite.
    return end == text.c_str() + text.size() ? read : std::numeric_limits<double>::quiet_NaN();
}

TEST(ExactDecimalString, EveryDoubleThatADSCanHoldReadsBackTheSame)
{
    // A fixed seed makes every run draw the same 300000 strings.
    std::mt19937_64 random(20261213);
    int tried = 0;
    int belowOne = 0;
    for (int i = 0; i < 300000; ++i) {
        const std::string written = RandomDecimalString(random);
        // The generator is checked against the grammar first, so a later failure points at the
        // formatter.
        ASSERT_TRUE(IsDecimalString(written)) << written;
        const double value = ReadWithStrtod(written);
        // Strings with large exponents, such as "9E330", overflow and are skipped. Values that
        // underflow to zero or to a subnormal still count.
        if (!std::isfinite(value))
            continue;  // beyond the range of a double
        ++tried;
        // The bool adds 0 or 1; nonzero values below one exercise the forms with a leading point.
        belowOne += std::fabs(value) < 1.0 && value != 0.0;
        // The value came from a DS of at most 16 characters, so some DS holds it. The formatter's
        // text must therefore read back as the very same double, including the sign of zero.
        const std::string text = FormatExactDecimalString(value).str();
        ASSERT_TRUE(IsDecimalString(text)) << written << " was written " << text;
        ASSERT_TRUE(IsSameDouble(ReadWithStrtod(text), value)) << written << " was written " << text;
    }
    // Most draws must be finite, and a fair share must be below one, or the loop would test too
    // little.
    EXPECT_GT(tried, 250000);
    EXPECT_GT(belowOne, 50000);
}

// Whether some DS of at most 16 characters reads back as the value: its fewest digits that do (found with
// printf and strtod), tried with the point at every place, leading and trailing zeros, every exponent.
bool SomeDecimalStringHolds(double value)
{
    // Precision p prints p+1 significant digits. The first p whose text reads back gives the
    // fewest digits that can, and only that p is tried further: the function returns false when
    // none of its texts fits.
    for (int precision = 0; precision < 17; ++precision) {
        char scientific[64];
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (!IsSameDouble(ReadWithStrtod(scientific), value))
            continue;
        const std::string text(scientific);
        const std::string sign = text[0] == '-' ? "-" : "";
        const std::size_t e = text.find('e');
        std::string digits;
        for (char c : text.substr(0, e))
            if (std::isdigit(static_cast<unsigned char>(c)))
                digits += c;
        // printf writes d.ddd times 10^x, which equals 0.dddd times 10^(x+1). For example,
        // "1.5e-03" gives digits "15" and point -2.
        const int point = std::atoi(text.c_str() + e + 1) + 1;  // the value is 0.digits times 10^point
        const int count = static_cast<int>(digits.size());
        // placed is where the point goes among the digits. At 0 or less it goes before them after
        // -placed zeros; from 1 to count-1 it goes inside them; at count or more it goes after
        // them with trailing zeros. The power point - placed keeps the value: for 1e5, digits "1"
        // and point 6 give "1" with power 5 at placed 1, that is "1E5".
        for (int placed = -3; placed <= count + 3; ++placed) {
            std::string mantissa;
            if (placed <= 0)
                mantissa = "." + std::string(static_cast<std::size_t>(-placed), '0') + digits;
            else if (placed < count)
                mantissa = digits.substr(0, static_cast<std::size_t>(placed)) + "." + digits.substr(static_cast<std::size_t>(placed));
            else
                mantissa = digits + std::string(static_cast<std::size_t>(placed - count), '0');
            const int power = point - placed;
            const std::string candidate = sign + mantissa + (power != 0 ? "E" + std::to_string(power) : "");
            // Every candidate spells the same value, so only its length matters, and the first
            // that fits settles the answer.
            if (candidate.size() <= 16)
                return true;
        }
        return false;
    }
    return false;
}

// Random doubles of several kinds: wherever a DS can hold one exactly, ours does; elsewhere ours reads
// back near it.
TEST(ExactDecimalString, RandomDoublesReadBackWhereverADSCanHoldThem)
{
    // There are four kinds of draw, 10000 each: any bit pattern, uniform values below one, powers
    // of ten over the whole range, and decimals of limited digits.
    std::mt19937_64 random(6102);
    std::uniform_real_distribution<double> belowOne(-1.0, 1.0), power(-330.0, 308.0);
    std::uniform_int_distribution<int> precision(0, 16), sign(0, 1);
    const std::function<double()> kinds[] = {
        [&] { return std::bit_cast<double>(random()); },
        [&] { return belowOne(random); },
        [&] { return (sign(random) ? -1.0 : 1.0) * std::pow(10.0, power(random)); },
        [&] {  // a decimal of 1 to 17 significant digits, below one or of any size
            // Half are below one and half are positive powers of ten. A precision of 0 to 16
            // prints 1 to 17 significant digits, which strtod turns into the nearest double.
            const double value = sign(random) ? belowOne(random) : std::pow(10.0, power(random));
            char text[64];
            std::snprintf(text, sizeof text, "%.*e", precision(random), value);
            return std::strtod(text, nullptr);
        },
    };
    int exact = 0;
    for (const auto& kind : kinds) {
        for (int i = 0; i < 10000; ++i) {
            const double value = kind();
            if (!std::isfinite(value))
                continue;
            const std::string text = FormatExactDecimalString(value).str();
            ASSERT_TRUE(IsDecimalString(text)) << text;
            const double read = ReadWithStrtod(text);
            ASSERT_TRUE(std::isfinite(read)) << text;
            // Where the brute-force search finds a DS that holds the value, the formatter must
            // find one too, exactly.
            if (SomeDecimalStringHolds(value)) {
                ++exact;
                ASSERT_TRUE(IsSameDouble(read, value)) << std::hexfloat << value << " was written " << text;
            } else if (std::fabs(value) >= std::numeric_limits<double>::min()) {
                ASSERT_LE(std::fabs(read - value), 1e-9 * std::fabs(value)) << text;
            }
        }
    }
    // At least 8000 of the 40000 draws must be exactly representable, so the exact branch is well
    // exercised.
    EXPECT_GT(exact, 8000);
}

TEST(ExactDecimalString, AnyFiniteDoubleFitsAndReadsBackNearlyTheSame)
{
    std::mt19937_64 random(1213);
    for (int i = 0; i < 300000; ++i) {
        // A random 64-bit pattern as a double reaches every exponent and both signs; NaNs and
        // infinities are skipped.
        const double value = std::bit_cast<double>(random());
        if (!std::isfinite(value))
            continue;
        const std::string text = FormatExactDecimalString(value).str();
        ASSERT_LE(text.size(), 16u) << value;
        ASSERT_TRUE(IsDecimalString(text)) << text;
        const double read = ReadDecimal(text);
        ASSERT_TRUE(std::isfinite(read)) << text;
        // For normal values the read-back must lie within a relative 1e-8; subnormals need only
        // read back finite.
        if (std::fabs(value) >= std::numeric_limits<double>::min()) {
            ASSERT_LE(std::fabs(read - value), 1e-8 * std::fabs(value)) << text;
        }
        // what was written in fixed notation and read back the same before is written as it was
        char shortest[64];
        // With no format argument, std::to_chars writes the shortest text that reads back the
        // same, choosing fixed or scientific notation by length; ptr marks the end of what it
        // wrote.
        const std::string fixed(shortest, std::to_chars(shortest, shortest + sizeof shortest, value).ptr);
        // Whenever that shortest text is fixed and fits, the formatter must return it unchanged,
        // as with "0.1" or "-180", not another spelling of the same value.
        if (fixed.size() <= 16 && fixed.find('e') == std::string::npos) {
            ASSERT_EQ(text, fixed);
        }
    }
}

// NaN and both infinities have no DS text, so the formatter returns an empty result for them;
// numeric items carry them as qualifiers, as the next tests show.
TEST(ExactDecimalString, NotANumberAndInfinitiesAreEmpty)
{
    EXPECT_TRUE(FormatExactDecimalString(std::numeric_limits<double>::quiet_NaN()).IsEmpty());
    EXPECT_TRUE(FormatExactDecimalString(std::numeric_limits<double>::infinity()).IsEmpty());
    EXPECT_TRUE(FormatExactDecimalString(-std::numeric_limits<double>::infinity()).IsEmpty());
}

// NaN and the infinities are written as their qualifiers and read back as themselves.
struct QualifiedCase {
    const char* name;
    double value;
    // The code value the item's qualifier must carry for this value.
    const char* qualifier;
};

class QualifiedNumber : public testing::TestWithParam<QualifiedCase> {};

TEST_P(QualifiedNumber, IsWrittenWithItsQualifierAndReadBack)
{
    // The same 2 passed to AddNumericItem here is passed to ReadNumber below.
    CDcmSR_modSRContentItem parent;
    CDcmSR_modSRContentItem* item =
        AddNumericItem(parent, DCMSR_RELATIONSHIP_CONTAINS, 40, GetParam().value, 2);
    CString code, meaning, designator, version;
    // Only the code is compared; meaning, designator and version are fetched but not checked.
    item->m_content.m_numeric.GetQualifier(code, meaning, designator, version);
    EXPECT_EQ(code, GetParam().qualifier);
    EXPECT_TRUE(item->m_content.m_numeric.IsEmpty()) << "no measured value beside the qualifier";
    double read = 0.0;
    ASSERT_EQ(ReadNumber(*item, 2, read), S_OK);
    // NaN never equals itself, so it is checked with isnan; the infinities compare with ==.
    if (std::isnan(GetParam().value))
        EXPECT_TRUE(std::isnan(read));
    else
        EXPECT_EQ(read, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Values, QualifiedNumber,
                         testing::Values(QualifiedCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "114000"},
                                         QualifiedCase{"PositiveInfinity", std::numeric_limits<double>::infinity(),
                                                       "114002"},
                                         QualifiedCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(),
                                                       "114001"}),
                         [](const testing::TestParamInfo<QualifiedCase>& info) { return std::string(info.param.name); });

// Every number of the templates: a finite value is written as itself, NaN and the infinities as their
// qualifier, and each reads back as it was written.
using Filter = CDcmSR_tid10003b::CDcmSR_XRayFilter;

CDcmSR_tid10003& FirstEvent(CDcmSR_DoseReport& report)
{
    // Dereferences the head of the event list, so at least one event is needed. PrepareEveryNumber
    // adds it on the written report, and the test asserts the count on the read one.
    return *report.m_tid10001.m_events.GetHead();
}

CDcmSR_tid10003b& Source(CDcmSR_DoseReport& report)
{
    return FirstEvent(report).m_sourceData;
}

// The first X-ray filter of the event, added empty when there is none.
Filter& FirstFilter(CDcmSR_DoseReport& report)
{
    // Adding on demand lets the same accessor set a value on the report being written. On the read
    // report, it still returns a filter to compare, empty if none came back, rather than
    // dereferencing an empty list.
    CDcmSR_tid10003b::FilterList& filters = Source(report).m_filters;
    if (filters.IsEmpty())
        filters.AddTail(std::make_unique<Filter>());
    return *filters.GetHead();
}

CDcmSR_tid10004& Totals(CDcmSR_DoseReport& report)
{
    // The accumulated projection totals, which hold the report-wide sums in the table below.
    return report.m_tid10001.m_accumulatedDose.m_projectionDose;
}

CDcmSR_CalibrationMc& FirstCalibration(CDcmSR_DoseReport& report)
{
    // Dereferences the first calibration, so one must exist; PrepareEveryNumber adds it and the
    // test asserts one on the read report.
    return *report.m_tid10001.m_accumulatedDose.m_calibrations.GetHead();
}

// A report in which every number of the table is written once it is set: a pulsed fluoroscopy event
// whose exposure indices are set, and a calibration.
void PrepareEveryNumber(CDcmSR_DoseReport& report)
{
    report.m_sopCommon.sopInstanceUID = CString("1.2.3.11");
    // The report's only event, so FirstEvent finds it.
    CDcmSR_tid10003* event = report.AddEvent();
    event->m_irradiationEventType = DCMR_EVENT_TYPE_FLUOROSCOPY;
    event->m_sourceData.m_fluoroscopy = true;
    event->m_sourceData.m_fluoroMode = 1;
    event->m_detectorData.m_exposureIndex = 100.0;
    event->m_detectorData.m_targetExposureIndex = 200.0;
    // One calibration, so FirstCalibration has a head on both the written and the read report.
    report.m_tid10001.m_accumulatedDose.AddCalibration();
}

// The report written to bytes and read from them into a new report.
std::unique_ptr<CDcmSR_DoseReport> WrittenAndRead(CDcmSR_DoseReport& report)
{
    CDcmObj_ItemList list;
    // The report is turned into its content tree before it is written to an item list. Any failed
    // step, here or below, makes the function return nullptr, which the test stops on with
    // ASSERT_NE.
    if (FAILED(report.BuildContentTree()) || FAILED(report.WriteDataset(true, true, &list)))
        return nullptr;
    // An empty encoding counts as failure, because there would be nothing to read back.
    std::vector<BYTE> bytes = EncodeList(list);
    if (bytes.empty())
        return nullptr;
    // Reading mirrors writing in reverse order: bytes to item list as explicit VR little endian,
    // then ReadDataset, then ParseContentTree.
    CDcmObj_ItemList read;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    // A fresh report, so nothing of the written one can carry over into what is compared.
    auto result = std::make_unique<CDcmSR_DoseReport>();
    if (FAILED(read.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE)) ||
        FAILED(result->ReadDataset(&read)) || FAILED(result->ParseContentTree()))
        return nullptr;
    return result;
}

struct NumberField {
    const char* name;
    // Returns a reference to one double of a report. The same entry writes the value into the
    // saved report and reads it from the loaded one, and the captureless lambdas in the table
    // convert to this function pointer.
    double& (*field)(CDcmSR_DoseReport&);
};

void PrintTo(const NumberField& number, std::ostream* out)
{
    *out << number.name;
}

// These 28 fields are each crossed with the four values below, giving 112 cases.
const NumberField kNumberFields[] = {
    {"DoseAreaProduct", [](CDcmSR_DoseReport& r) -> double& { return FirstEvent(r).m_doseAreaProduct; }},
    {"ExposureIndex", [](CDcmSR_DoseReport& r) -> double& { return FirstEvent(r).m_detectorData.m_exposureIndex; }},
    {"TargetExposureIndex",
     [](CDcmSR_DoseReport& r) -> double& { return FirstEvent(r).m_detectorData.m_targetExposureIndex; }},
    {"DeviationIndex", [](CDcmSR_DoseReport& r) -> double& { return FirstEvent(r).m_detectorData.m_deviationIndex; }},
    {"DoseRp", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_doseRp; }},
    {"PulseRate", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_pulseRate; }},
    {"NumberOfPulses", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_numberOfPulses; }},
    {"IrradiationDuration", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_irradiationDuration; }},
    {"Kvp", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_kvp; }},
    {"XrayTubeCurrent", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_xrayTubeCurrent; }},
    {"AverageXrayTubeCurrent", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_averageXrayTubeCurrent; }},
    {"ExposureTime", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_exposureTime; }},
    {"Exposure", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_exposure; }},
    {"FilterThicknessMinimum",
     [](CDcmSR_DoseReport& r) -> double& { return FirstFilter(r).m_thicknessMinimum; }},
    {"FilterThicknessMaximum",
     [](CDcmSR_DoseReport& r) -> double& { return FirstFilter(r).m_thicknessMaximum; }},
    {"CollimatedFieldArea", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_collimatedFieldArea; }},
    {"CollimatedFieldHeight", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_collimatedFieldHeight; }},
    {"CollimatedFieldWidth", [](CDcmSR_DoseReport& r) -> double& { return Source(r).m_collimatedFieldWidth; }},
    {"DoseAreaProductTotal", [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_doseAreaProductTotal; }},
    {"DoseRpTotal", [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_doseRpTotal; }},
    {"FluoroDoseAreaProductTotal",
     [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_fluoroDoseAreaProductTotal; }},
    {"FluoroDoseRpTotal", [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_fluoroDoseRpTotal; }},
    {"TotalFluoroTime", [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_totalFluoroTime; }},
    {"AcquisitionDoseAreaProductTotal",
     [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_acquisitionDoseAreaProductTotal; }},
    {"AcquisitionDoseRpTotal", [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_acquisitionDoseRpTotal; }},
    {"TotalAcquisitionTime", [](CDcmSR_DoseReport& r) -> double& { return Totals(r).m_totalAcquisitionTime; }},
    {"CalibrationFactor", [](CDcmSR_DoseReport& r) -> double& { return FirstCalibration(r).m_calibrationFactor; }},
    {"CalibrationUncertainty",
     [](CDcmSR_DoseReport& r) -> double& { return FirstCalibration(r).m_calibrationUncertainty; }},
};

struct NumberValue {
    const char* name;
    double value;
};

// The finite value is the TwelveDigitsWithExponent row, whose DS "1.23456789012E-5" reads back
// exactly, so the finite case can use ==.
const NumberValue kNumberValues[] = {
    {"NotANumber", std::numeric_limits<double>::quiet_NaN()},
    {"PositiveInfinity", std::numeric_limits<double>::infinity()},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity()},
    {"Finite", 1.23456789012e-5},
};

void PrintTo(const NumberValue& number, std::ostream* out)
{
    *out << number.name;
}

class TemplateNumber : public testing::TestWithParam<std::tuple<NumberField, NumberValue>> {};

TEST_P(TemplateNumber, IsWrittenAndReadBackAsItWas)
{
    const auto& [number, value] = GetParam();
    CDcmSR_DoseReport report;
    PrepareEveryNumber(report);
    // Set after PrepareEveryNumber, so it overrides a prepared value; for example, ExposureIndex
    // 100 is replaced.
    number.field(report) = value.value;
    const std::unique_ptr<CDcmSR_DoseReport> read = WrittenAndRead(report);
    ASSERT_NE(read, nullptr);
    // Asserted before the accessor runs on the read report, since FirstEvent and FirstCalibration
    // dereference list heads.
    ASSERT_EQ(read->GetEventCount(), 1);
    ASSERT_EQ(read->m_tid10001.m_accumulatedDose.m_calibrations.GetCount(), 1);
    const double back = number.field(*read);
    if (std::isnan(value.value))
        EXPECT_TRUE(std::isnan(back)) << back;
    else
        EXPECT_EQ(back, value.value);
}

INSTANTIATE_TEST_SUITE_P(EveryField, TemplateNumber,
                         testing::Combine(testing::ValuesIn(kNumberFields), testing::ValuesIn(kNumberValues)),
                         [](const auto& info) {
                             // Test names join field and value, as in "Kvp_PositiveInfinity";
                             // gtest names may contain only letters, digits and underscores.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST(GeneralEquipment, NeverWritesNotANumberOrInfinity)
{
    // NaN and positive infinity, each written from a fresh module.
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        CDcmSR_modEquipment equipment;
        equipment.spatialResolution = value;
        CDcmObj_ItemList list;
        // Writing still succeeds; the unwritable value is simply left out.
        ASSERT_EQ(equipment.WriteDataset(&list, TRUE), S_OK);
        // (0018,1050) is where the spatial resolution goes. Here it must not appear at all, not
        // even empty.
        EXPECT_EQ(ElementText(list, 0x0018, 0x1050), "absent");
    }
}

// A report whose texts are not all ASCII says that they are UTF-8, when they are valid UTF-8.
struct CharsetCase {
    const char* name;
    const char* patientsName;
    // The expected text of (0008,0005), or "absent" when the element must not be written.
    const char* specificCharacterSet;
};

class ReportCharacterSet : public testing::TestWithParam<CharsetCase> {};

TEST_P(ReportCharacterSet, IsUtf8ForValidUtf8BeyondAscii)
{
    CDcmSR_DoseReport report;
    report.m_sopCommon.sopInstanceUID = CString("1.2.3.10");
    report.m_patient.patientsName = GetParam().patientsName;
    ASSERT_EQ(report.BuildContentTree(), S_OK);
    CDcmObj_ItemList list;
    ASSERT_EQ(report.WriteDataset(true, true, &list), S_OK);
    EXPECT_EQ(ElementText(list, 0x0008, 0x0005), GetParam().specificCharacterSet);
}

// Only valid UTF-8 with a byte above 0x7F gets "ISO_IR 192". Plain ASCII, Latin-1 bytes and each
// malformed UTF-8 form named in the rows leave (0008,0005) out: a truncated sequence, an overlong
// form, a surrogate, a code point past the last, a stray continuation byte. The escape-sequence
// row has no byte above 0x7F and also leaves it out.
INSTANTIATE_TEST_SUITE_P(Texts, ReportCharacterSet,
                         testing::Values(CharsetCase{"Ascii", "Doe^John", "absent"},
                                         CharsetCase{"Utf8", "M\xC3\xBCller^J\xC3\xBCrgen", "ISO_IR 192"},
                                         CharsetCase{"Utf8FourBytes", "Doe^\xF0\x9F\x98\x80", "ISO_IR 192"},
                                         CharsetCase{"LatinOne", "M\xFCller^J\xFCrgen", "absent"},
                                         CharsetCase{"CutShort", "M\xC3", "absent"},
                                         CharsetCase{"Overlong", "M\xC0\xAF", "absent"},
                                         CharsetCase{"Surrogate", "M\xED\xA0\x80", "absent"},
                                         CharsetCase{"BeyondLastCodePoint", "M\xF4\x90\x80\x80", "absent"},
                                         CharsetCase{"StrayContinuation", "M\x80ller", "absent"},
                                         CharsetCase{"EscapeSequence", "Yamada^Tarou=\x1B$B;3ED\x1B(B", "absent"}),
                         [](const testing::TestParamInfo<CharsetCase>& info) { return std::string(info.param.name); });

TEST(ReportCharacterSet, NonAsciiTextInTheContentTreeCounts)
{
    CDcmSR_DoseReport report;
    report.m_sopCommon.sopInstanceUID = CString("1.2.3.10");
    // Only the device observer's name carries non-ASCII bytes here, and it lies in the content
    // tree rather than the patient module; it alone must still switch the label.
    report.AddObserver()->m_deviceObserver.m_deviceObserverName = "R\xC3\xB6ntgen";
    ASSERT_EQ(report.BuildContentTree(), S_OK);
    CDcmObj_ItemList list;
    ASSERT_EQ(report.WriteDataset(true, true, &list), S_OK);
    EXPECT_EQ(ElementText(list, 0x0008, 0x0005), "ISO_IR 192");
}

// A file in another character set is read into UTF-8, so that saving it again labels it truly.
class ReportFileCharacterSet : public OwnFolder {};

TEST_F(ReportFileCharacterSet, LatinOneFileIsReadAsUtf8)
{
    CDcmSR_DoseReport report;
    report.m_sopCommon.sopInstanceUID = CString("1.2.3.10");
    report.m_patient.patientsName = CString("M\xFCller^J\xFCrgen");  // ISO 8859-1 bytes
    ASSERT_EQ(report.BuildContentTree(), S_OK);
    CDcmObj_ItemList list;
    ASSERT_EQ(report.WriteDataset(true, true, &list), S_OK);
    // Texts that are not valid UTF-8 are written with no character set: state ISO 8859-1 for them.
    EXPECT_EQ(ElementText(list, 0x0008, 0x0005), "absent");
    // The label is added by hand after writing, with 10 as the length of "ISO_IR 100". Sort puts
    // the appended element back into ascending tag order before the list is written to a file.
    list.AddNew()->Set(0x0008, 0x0005, DCMOBJ_VR_CS, 10, "ISO_IR 100");
    ASSERT_EQ(list.Sort(), S_OK);
    const std::string path = PathOf("latin1.dcm");
    ASSERT_TRUE(WriteListToFile(list, path));

    CDcmSR_DoseReport read;
    // Loading decodes the stated ISO 8859-1 into UTF-8, so each 0xFC byte becomes the two bytes C3
    // BC.
    ASSERT_EQ(read.LoadFile(path.c_str()), S_OK);
    EXPECT_EQ(read.m_patient.patientsName, CString("M\xC3\xBCller^J\xC3\xBCrgen"));
    ASSERT_EQ(read.BuildContentTree(), S_OK);
    // The same list is written into again, and the label it now carries must be "ISO_IR 192".
    ASSERT_EQ(read.WriteDataset(true, true, &list), S_OK);
    EXPECT_EQ(ElementText(list, 0x0008, 0x0005), "ISO_IR 192");
}

// A file is loaded and saved again: texts that are valid UTF-8 once read are labelled so; others keep
// their bytes and the character set the file stated, or none, but never "ISO_IR 192".
struct SavedCharsetCase {
    const char* name;
    const char* fileCharacterSet;  // null for none
    const char* filePatientsName;
    const char* savedCharacterSet;  // "absent" for none
    // The expected stored name bytes, compared after the one-space pad is removed.
    const char* savedPatientsName;
};

class SavedCharacterSet : public OwnFolder, public testing::WithParamInterface<SavedCharsetCase> {
protected:
    // A dose report file whose patient's name holds the row's bytes, stating the row's character set.
    void WriteFile(const std::string& path) const
    {
        CDcmSR_DoseReport report;
        report.m_sopCommon.sopInstanceUID = CString("1.2.3.10");
        report.m_patient.patientsName = CString(GetParam().filePatientsName);
        ASSERT_EQ(report.BuildContentTree(), S_OK);
        CDcmObj_ItemList list;
        ASSERT_EQ(report.WriteDataset(true, true, &list), S_OK);
        POSITION position = nullptr;
        // Whatever label the writer chose is removed first, so the file states exactly the row's
        // label, or none when it is null.
        list.Extract(0x0008, 0x0005, position);
        if (const char* term = GetParam().fileCharacterSet) {
            list.AddNew()->Set(0x0008, 0x0005, DCMOBJ_VR_CS, static_cast<UINT>(std::strlen(term)), term);
            ASSERT_EQ(list.Sort(), S_OK);
        }
        ASSERT_TRUE(WriteListToFile(list, path));
    }
};

TEST_P(SavedCharacterSet, StatesWhatTheSavedBytesAre)
{
    const std::string original = PathOf("original.dcm");
    // Assertions inside the void helper return only from the helper, so ASSERT_NO_FATAL_FAILURE is
    // needed to stop the test as well.
    ASSERT_NO_FATAL_FAILURE(WriteFile(original));
    CDcmSR_DoseReport report;
    ASSERT_EQ(report.LoadFile(original.c_str()), S_OK);
    const std::string saved = PathOf("saved.dcm");
    ASSERT_EQ(report.SaveFile(true, true, saved.c_str()), S_OK);

    // The saved file is read with the plain item-list reader, not through a report, to see exactly
    // what bytes and label were stored.
    std::vector<BYTE> bytes = FileBytes(saved);
    CDcmObj_ItemList list;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    ASSERT_EQ(list.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE), S_OK);
    EXPECT_EQ(ElementText(list, 0x0008, 0x0005), GetParam().savedCharacterSet);
    // Values are padded to even length with one space; for an even-length name ending in a space,
    // that pad is dropped before comparing.
    std::string name = ElementText(list, 0x0010, 0x0010);
    if (name.size() % 2 == 0 && !name.empty() && name.back() == ' ')
        name.pop_back();  // the pad of an odd-length value
    EXPECT_EQ(name, GetParam().savedPatientsName);
}

// A stated label that matches the bytes is converted to UTF-8 (LatinOneStated). A label with code
// extensions is kept along with the bytes. A "ISO_IR 192" label on bytes that are not UTF-8 is
// dropped and the bytes are kept. In "\\ISO 2022 IR 87" the C escape yields one backslash: an
// empty first value, then a second value.
INSTANTIATE_TEST_SUITE_P(
    Files, SavedCharacterSet,
    testing::Values(
        SavedCharsetCase{"NoneStatedLatinOne", nullptr, "M\xFCller^J\xFCrgen", "absent", "M\xFCller^J\xFCrgen"},
        SavedCharsetCase{"NoneStatedAscii", nullptr, "Doe^John", "absent", "Doe^John"},
        SavedCharsetCase{"NoneStatedUtf8", nullptr, "M\xC3\xBCller", "ISO_IR 192", "M\xC3\xBCller"},
        SavedCharsetCase{"LatinOneStated", "ISO_IR 100", "M\xFCller", "ISO_IR 192", "M\xC3\xBCller"},
        SavedCharsetCase{"CodeExtensionsStated", "ISO 2022 IR 100", "M\xFCller", "ISO 2022 IR 100", "M\xFCller"},
        SavedCharsetCase{"Utf8StatedButLatinOne", "ISO_IR 192", "M\xFCller", "absent", "M\xFCller"},
        // ISO 2022 escape sequences with bytes below 0x80 only: the label stays with them
        SavedCharsetCase{"JapaneseCodeExtensions", "\\ISO 2022 IR 87", "Yamada^Tarou=\x1B$B;3ED\x1B(B^\x1B$BB@O:\x1B(B",
                         "\\ISO 2022 IR 87", "Yamada^Tarou=\x1B$B;3ED\x1B(B^\x1B$BB@O:\x1B(B"}),
    [](const testing::TestParamInfo<SavedCharsetCase>& info) { return std::string(info.param.name); });

// The Japanese patient's name of a real ISO 2022 IR 87 data set, in a dose report saved again, keeps its
// bytes and its (0008,0005), so that a reader decodes it as the file's writer meant.
TEST_F(ReportFileCharacterSet, JapaneseNameOfARealFileKeepsItsCharacterSet)
{
    const std::filesystem::path japanese = SharedData::Folder("charset") / "chrH31.dcm";
    // The shared file must be present before its (0008,0005) and (0010,0010) become the reference
    // values.
    ASSERT_TRUE(SharedData::IsSharedFile(japanese));
    CDcmObj_ItemList source;
    ASSERT_EQ(SharedData::ReadDataSet(japanese, source), S_OK);
    const std::string term = ElementText(source, 0x0008, 0x0005);
    const std::string name = ElementText(source, 0x0010, 0x0010);
    // The name must contain ESC (0x1B), so that the test really carries code extensions.
    ASSERT_NE(name.find('\x1B'), std::string::npos) << "a name in escape sequences";

    CDcmSR_DoseReport report;
    report.m_sopCommon.sopInstanceUID = CString("1.2.3.10");
    report.m_patient.patientsName = CString(name.c_str());
    ASSERT_EQ(report.BuildContentTree(), S_OK);
    CDcmObj_ItemList list;
    ASSERT_EQ(report.WriteDataset(true, true, &list), S_OK);
    // The writer leaves (0008,0005) out for bytes with nothing above 0x7F, as the EscapeSequence
    // row shows. So the file's own term is stated by hand, and the list is sorted back into tag
    // order.
    list.AddNew()->Set(0x0008, 0x0005, DCMOBJ_VR_CS, static_cast<UINT>(term.size()), term.data());
    ASSERT_EQ(list.Sort(), S_OK);
    const std::string original = PathOf("japanese.dcm");
    ASSERT_TRUE(WriteListToFile(list, original));

    CDcmSR_DoseReport read;
    ASSERT_EQ(read.LoadFile(original.c_str()), S_OK);
    const std::string saved = PathOf("saved.dcm");
    ASSERT_EQ(read.SaveFile(true, true, saved.c_str()), S_OK);
    CDcmObj_ItemList written;
    ASSERT_EQ(SharedData::ReadDataSet(saved, written), S_OK);
    // Both the term and the name bytes must survive a load and a save unchanged.
    EXPECT_EQ(ElementText(written, 0x0008, 0x0005), term);
    EXPECT_EQ(ElementText(written, 0x0010, 0x0010), name);
}

// The saved file keeps the mode of the file it replaces; a new one gets 0666 less the umask.
class SavedFileMode : public OwnFolder {
protected:
    // One report shared by each test of the fixture, given its UID in SetUp after the folder is
    // set up.
    CDcmSR_DoseReport report;
    void SetUp() override
    {
        OwnFolder::SetUp();
        report.m_sopCommon.sopInstanceUID = CString("1.2.3.10");
    }
    static mode_t ModeOf(const std::string& path)
    {
        // Uses EXPECT rather than ASSERT, which cannot be used in a function returning a value.
        // Masking with 0777 keeps only the permission bits, dropping the file type and the setuid,
        // setgid and sticky bits.
        struct stat status {};
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        return status.st_mode & 0777;
    }
};

TEST_F(SavedFileMode, ReplacedFileKeepsItsMode)
{
    const std::string path = PathOf("kept.dcm");
    // The first save creates the file, and each later save replaces it.
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
    // Each mode is set with chmod before a save and expected after it. A save that took the
    // default mode would give 0666 less the umask instead.
    for (const mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0664)}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
        EXPECT_EQ(ModeOf(path), mode);
    }
}

// The replacing file is the replaced one's owner's and group's, so that it is open to no one else.
TEST_F(SavedFileMode, ReplacedFileKeepsItsOwnerAndGroup)
{
    const std::string path = PathOf("owned.dcm");
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
    // These are fixed ids set with chown, which needs privilege; without it the test is skipped
    // rather than failed.
    constexpr uid_t kOtherUser = 4321;
    constexpr gid_t kOtherGroup = 4322;
    if (::chown(path.c_str(), kOtherUser, kOtherGroup) != 0)
        GTEST_SKIP() << "giving a file to another user takes root";
    // Mode 0660 opens the file to owner and group only, so the replacement must keep mode, owner
    // and group together.
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kOtherUser);
    EXPECT_EQ(status.st_gid, kOtherGroup);
    EXPECT_EQ(status.st_mode & 0777, 0660u);
}

TEST_F(SavedFileMode, NewFileFollowsTheUmask)
{
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002)}) {
        // umask returns the previous mask, which is restored right after the save and before any
        // assertion, so a failure never leaves the process with a changed mask for later tests.
        const mode_t previous = ::umask(mask);
        // The name holds the mask in decimal: 022, 077 and 002 are 18, 63 and 2, giving
        // "new18.dcm", "new63.dcm" and "new2.dcm".
        const std::string path = PathOf(("new" + std::to_string(mask) + ".dcm").c_str());
        const HRESULT saved = report.SaveFile(true, true, path.c_str());
        ::umask(previous);
        ASSERT_EQ(saved, S_OK);
        // For example, mask 022 gives 0644, 077 gives 0600 and 002 gives 0664.
        EXPECT_EQ(ModeOf(path), 0666 & ~mask);
    }
}

TEST_F(SavedFileMode, NameAtTheLengthLimitSaves)
{
    // NAME_MAX - 4 letters plus ".dcm" make a name exactly NAME_MAX long, so the save cannot
    // succeed by writing to a name that lengthens this one.
    const std::string name = std::string(NAME_MAX - 4, 'r') + ".dcm";
    const std::string path = PathOf(name.c_str());
    ASSERT_EQ(report.SaveFile(true, true, path.c_str()), S_OK);
    CDcmSR_DoseReport read;
    EXPECT_EQ(read.LoadFile(path.c_str()), S_OK);
    // Only the saved file may remain in the folder afterwards.
    EXPECT_EQ(FolderNames().size(), 1u) << "no temporary file is left";
}

// A setter that refuses a value clears the old one, so that it is not written.
TEST(RefusedValue, ClearsTheOldTextDateCodeAndReference)
{
    // Each setter first takes a valid value, then one it refuses: an empty text, an invalid date,
    // an empty code value, or an empty last UID argument. Each refusal must return E_FAIL and
    // empty the stored field.
    CDcmSR_modSRContentItem item;
    item.SetTextValue(DCMSR_VALUETYPE_TEXT, "old");
    EXPECT_EQ(item.SetTextValue(DCMSR_VALUETYPE_TEXT, ""), E_FAIL);
    EXPECT_TRUE(item.m_content.m_textValue.IsEmpty());

    item.SetDateTimeValue(DCMSR_VALUETYPE_DATETIME, COleDateTime(2020, 1, 2, 3, 4, 5));
    COleDateTime invalid;
    // A default COleDateTime is valid, so the invalid status is set explicitly.
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(item.SetDateTimeValue(DCMSR_VALUETYPE_DATETIME, invalid), E_FAIL);
    // The old date must not survive as a valid value.
    EXPECT_NE(item.m_content.m_dateTimeValue.GetStatus(), COleDateTime::valid);

    item.SetCodeValue("113704", "Projection X-Ray", "DCM", nullptr);
    EXPECT_EQ(item.SetCodeValue("", "Nothing", "DCM", nullptr), E_FAIL);
    EXPECT_TRUE(item.m_content.m_conceptCode.IsEmpty());

    item.SetReferencedSOP(DCMSR_VALUETYPE_IMAGE, "1.2", "1.2.3");
    EXPECT_EQ(item.SetReferencedSOP(DCMSR_VALUETYPE_IMAGE, "1.2", ""), E_FAIL);
    EXPECT_TRUE(item.m_content.m_referencedSop.IsEmpty());
}

}  // namespace
}  // namespace Dicom::DicomSR
