// Dates and times of the modules: scanning, the absent date-time, formatting.
#include "dicom/sr/modules/DcmSRModuleFields.h"

#include <gtest/gtest.h>

#include <string>

namespace Dicom::DicomSR {
namespace {

// One table row: the text to scan, whether the scan must accept it, and on acceptance the whole
// resulting date-time as fourteen digits.
struct ScanCase {
    const char* name;
    const char* text;
    bool taken;
    const char* expected;  // "%Y%m%d%H%M%S" of the result when taken
};

class DateScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(DateScanTable, TakesEightDigitCalendarDatesOnly)
{
    const ScanCase& c = GetParam();
    // The start value carries a nonzero time, so the row expecting 20150528000000 shows that
    // ScanDate replaces the whole value and sets the time to midnight, not only the date part.
    COleDateTime dateTime(2001, 2, 3, 4, 5, 6);
    const COleDateTime before = dateTime;
    EXPECT_EQ(ScanDate(c.text, dateTime), c.taken);
    if (c.taken) {
        EXPECT_EQ(dateTime.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(dateTime.Format("%Y%m%d%H%M%S").str(), c.expected);
    } else {
        // A rejected text must leave the target exactly as it was, time included, and not null or
        // invalid.
        EXPECT_EQ(dateTime, before);
    }
}

// Only the first eight characters are read: "20150528123" is taken as 28 May 2015, while seven
// characters, an empty text, dots, letters and impossible dates such as month 13 or 30 February
// are refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, DateScanTable,
    testing::Values(ScanCase{"Plain", "20150528", true, "20150528000000"},
                    ScanCase{"LongerValue", "20150528123", true, "20150528000000"},
                    ScanCase{"SevenCharacters", "2015052", false, ""},
                    ScanCase{"Empty", "", false, ""},
                    ScanCase{"OldStyleWithDots", "2015.05.28", false, ""},
                    ScanCase{"MonthThirteen", "20151328", false, ""},
                    ScanCase{"ThirtiethOfFebruary", "20150230", false, ""},
                    ScanCase{"Letters", "abcdefgh", false, ""}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

class TimeScanTable : public testing::TestWithParam<ScanCase> {};

TEST_P(TimeScanTable, PutsTheTimeOnTheWholeDays)
{
    const ScanCase& c = GetParam();
    // The target starts at 23:59:59 on 28 May 2015; an accepted time keeps that day and replaces
    // only the time, e.g. "103000" gives 20150528103000.
    COleDateTime dateTime(2015, 5, 28, 23, 59, 59);
    const COleDateTime before = dateTime;
    EXPECT_EQ(ScanTime(c.text, dateTime), c.taken);
    if (c.taken)
        EXPECT_EQ(dateTime.Format("%Y%m%d%H%M%S").str(), c.expected);
    else
        EXPECT_EQ(dateTime, before);
}

// Exactly the first six digits hhmmss count: a fraction after them is ignored, while five
// characters, colons and hour 24 are refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, TimeScanTable,
    testing::Values(ScanCase{"Plain", "103000", true, "20150528103000"},
                    ScanCase{"FractionIgnored", "103000.123456", true, "20150528103000"},
                    ScanCase{"Midnight", "000000", true, "20150528000000"},
                    ScanCase{"FiveCharacters", "10300", false, ""},
                    ScanCase{"OldStyleWithColons", "10:30:00", false, ""},
                    ScanCase{"HourTwentyFour", "240000", false, ""},
                    ScanCase{"Empty", "", false, ""}),
    [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(TimeScan, WithoutADateStandsOnTheEpochDay)
{
    // A time scanned into the null date-time gives a valid value on 30.12.1899, the day the
    // date-time type counts from, carrying the scanned time.
    COleDateTime dateTime = NullDateTime();
    ASSERT_TRUE(ScanTime("101500", dateTime));
    EXPECT_EQ(dateTime.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(dateTime.Format("%d.%m.%Y %H:%M:%S").str(), "30.12.1899 10:15:00");
}

// Absent means null status, invalid status or the exact value 0.0; one second after that zero day
// is already present, and FormatDateTime gives an empty text for an absent value rather than the
// zero day.
TEST(DateTimeAbsence, NullInvalidAndZeroAreAbsent)
{
    COleDateTime invalid;
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_TRUE(IsDateTimeAbsent(NullDateTime()));
    EXPECT_TRUE(IsDateTimeAbsent(invalid));
    EXPECT_TRUE(IsDateTimeAbsent(COleDateTime(0.0)));
    EXPECT_FALSE(IsDateTimeAbsent(COleDateTime(1899, 12, 30, 0, 0, 1)));
    EXPECT_EQ(FormatDateTime(COleDateTime(0.0), "%Y%m%d").str(), "");
    EXPECT_EQ(FormatDateTime(COleDateTime(2015, 5, 28, 0, 0, 0), "%Y%m%d").str(), "20150528");
}

}  // namespace
}  // namespace Dicom::DicomSR
