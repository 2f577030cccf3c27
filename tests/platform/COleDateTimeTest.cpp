// COleDateTime: validity of fields, the OLE day numbering and locale-free formatting.
#include "platform/COleDateTime.h"

#include <gtest/gtest.h>

namespace {

struct DateCase {
    int year, month, day, hour, minute, second;
    bool valid;
};

class COleDateTimeValidity : public testing::TestWithParam<DateCase> {};

// SetDateTime returns 0 on success; an invalid value gives kFieldError for each field and formats
// to empty.
TEST_P(COleDateTimeValidity, ImpossibleFieldsGiveInvalid)
{
    const DateCase& c = GetParam();
    COleDateTime value;
    const int result = value.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(result == 0, c.valid);
    EXPECT_EQ(value.GetStatus(), c.valid ? COleDateTime::valid : COleDateTime::invalid);
    if (c.valid) {
        EXPECT_EQ(value.GetYear(), c.year);
        EXPECT_EQ(value.GetMonth(), c.month);
        EXPECT_EQ(value.GetDay(), c.day);
        EXPECT_EQ(value.GetHour(), c.hour);
        EXPECT_EQ(value.GetMinute(), c.minute);
        EXPECT_EQ(value.GetSecond(), c.second);
    } else {
        EXPECT_EQ(value.GetYear(), COleDateTime::kFieldError);
        EXPECT_TRUE(value.Format("%Y").IsEmpty());
    }
}

// The leap cases trace the rule: divisible by 4 leaps, centuries do not unless divisible by 400,
// so 2000 has 29 February and 1900 does not; years 99 and 10000 fall outside what is accepted.
INSTANTIATE_TEST_SUITE_P(Fields, COleDateTimeValidity,
                         testing::Values(DateCase{2024, 2, 29, 23, 59, 59, true},  // leap day
                                         DateCase{2023, 2, 29, 0, 0, 0, false},    // not a leap year
                                         DateCase{1900, 2, 29, 0, 0, 0, false},    // century, not a leap year
                                         DateCase{2000, 2, 29, 0, 0, 0, true},     // 400-year leap
                                         DateCase{2024, 13, 1, 0, 0, 0, false},
                                         DateCase{2024, 0, 1, 0, 0, 0, false},
                                         DateCase{2024, 4, 31, 0, 0, 0, false},
                                         DateCase{2024, 1, 1, 24, 0, 0, false},
                                         DateCase{2024, 1, 1, 0, 60, 0, false},
                                         DateCase{2024, 1, 1, 0, 0, 60, false},
                                         DateCase{99, 1, 1, 0, 0, 0, false},       // before year 100
                                         DateCase{10000, 1, 1, 0, 0, 0, false},
                                         DateCase{1899, 12, 29, 6, 0, 0, true}));  // before the epoch

// The whole part counts days from 1899-12-30 and the fraction is the time of day: 1900-01-01 12:00
// is 2 days plus 0.5, so 2.5.
TEST(COleDateTime, CountsDaysFromTheOleEpoch)
{
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 30, 0, 0, 0).GetOleDate(), 0.0);
    EXPECT_DOUBLE_EQ(COleDateTime(1900, 1, 1, 12, 0, 0).GetOleDate(), 2.5);
    // Before the epoch the fraction still counts the time of day forwards.
    EXPECT_DOUBLE_EQ(COleDateTime(1899, 12, 29, 6, 0, 0).GetOleDate(), -1.25);
    // Built from a value, it decodes by the same rule, back to the 29th at 06:00.
    const COleDateTime fromValue(-1.25);
    EXPECT_EQ(fromValue.GetDay(), 29);
    EXPECT_EQ(fromValue.GetHour(), 6);
}

// %b gives the English month abbreviation and %% a literal percent sign.
TEST(COleDateTime, FormatsItsFieldsWithoutTheProcessLocale)
{
    const COleDateTime value(2021, 3, 7, 8, 5, 9);
    EXPECT_STREQ(value.Format("%Y%m%d%H%M%S"), "20210307080509");
    EXPECT_STREQ(value.Format("%d.%m.%Y %H:%M:%S"), "07.03.2021 08:05:09");
    EXPECT_STREQ(value.Format("%d %b %Y 100%%"), "07 Mar 2021 100%");
}

// A default value is valid; null and invalid are separate states, and a null value also gives
// kFieldError for its fields.
TEST(COleDateTime, NullAndInvalidStatusAreKeptApart)
{
    COleDateTime value;
    EXPECT_EQ(value.GetStatus(), COleDateTime::valid);
    value.SetStatus(COleDateTime::null);
    EXPECT_EQ(value.GetStatus(), COleDateTime::null);
    EXPECT_EQ(value.GetMonth(), COleDateTime::kFieldError);
    // 30 February gives invalid, not null, even though the value was null before.
    value.SetDate(2020, 2, 30);
    EXPECT_EQ(value.GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, SpansAddAndSubtract)
{
    const COleDateTime start(2020, 12, 31, 23, 0, 0);
    // 23:00 plus 2 h 30 min crosses both the day and the year, giving 01:30 on 1 January 2021, 150
    // minutes later.
    const COleDateTime later = start + COleDateTimeSpan(0, 2, 30, 0);
    EXPECT_STREQ(later.Format("%Y-%m-%d %H:%M"), "2021-01-01 01:30");
    EXPECT_NEAR((later - start).GetTotalMinutes(), 150.0, 1e-6);
    // The result lies on the negative side of the epoch, where by the numbering above it is
    // -1.875, not the -0.125 that subtracting 0.25 from 0.125 gives.
    const COleDateTime beforeEpoch = COleDateTime(1899, 12, 30, 3, 0, 0) - COleDateTimeSpan(0, 6, 0, 0);
    EXPECT_STREQ(beforeEpoch.Format("%Y-%m-%d %H"), "1899-12-29 21");
    EXPECT_TRUE(start < later);
}

}  // namespace
