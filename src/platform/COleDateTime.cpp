// COleDateTime: conversion between OLE Automation dates and calendar fields.
//
// An OLE date is days since 1899-12-30 00:00. Before that day the integer part counts days backwards
// while the fraction still counts the time of day forwards: -1.25 is 1899-12-29 06:00.
#include "platform/COleDateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

using namespace std::chrono;

// Years outside 100 to 9999 are rejected both when a date is built from fields and when fields are
// read back.
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
constexpr double kSecondsPerDay = 24.0 * 60.0 * 60.0;
// This is day zero of the OLE scale; sys_days differences from it give the integer part of a date.
constexpr sys_days kEpoch = sys_days{year{1899} / December / 30};

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

bool ValidTime(int hour, int minute, int second)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Fills days with the signed day count from the epoch. date.ok() rejects impossible dates such as
// 31 April or 29 February in a common year. On failure, days is left untouched.
bool ToDays(int y, int m, int d, long& days)
{
    if (y < kMinYear || y > kMaxYear || m < 1 || m > 12 || d < 1)
        return false;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    if (!date.ok())
        return false;
    days = (sys_days{date} - kEpoch).count();
    return true;
}

// Follows the OLE sign rule: before the epoch the time fraction is subtracted, so day -1 with
// fraction 0.25 gives -1.25.
double ToOleDate(long days, double dayFraction)
{
    return days >= 0 ? days + dayFraction : days - dayFraction;
}

}  // namespace

COleDateTime::COleDateTime(double oleDate) : oleDate_(oleDate)
{
    Fields fields{};
    // A non-finite value, or one whose fields fall outside the year range, is marked invalid, but
    // the given number is still stored.
    if (!std::isfinite(oleDate) || !GetFields(fields))
        status_ = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Builds the value from local time fields, so it is the wall-clock time of the process time
    // zone, to the whole second.
    localtime_r(&now, &local);
    return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    long days = 0;
    // Any bad field resets the value to 0.0, the epoch, as well as marking it invalid.
    if (!ToDays(year, month, day, days) || !ValidTime(hour, minute, second)) {
        oleDate_ = 0.0;
        status_ = invalid;
        return 1;
    }
    // For example, 2000-01-01 12:00:00 is 36526 days after the epoch with fraction 0.5, which
    // gives 36526.5.
    oleDate_ = ToOleDate(days, (hour * 3600.0 + minute * 60.0 + second) / kSecondsPerDay);
    status_ = valid;
    return 0;
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    // A time alone stands on the epoch day, as OLE dates do.
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

COleDateTime& COleDateTime::operator=(double oleDate)
{
    *this = COleDateTime(oleDate);
    return *this;
}

// Turns the OLE value into days on a continuous line. For -1.25, the ceil is -1, then -1 + (-1 +
// 1.25) = -0.75, a quarter day into day -1.
double COleDateTime::Ordinal() const
{
    if (oleDate_ >= 0)
        return oleDate_;
    const double days = std::ceil(oleDate_);
    return days + (days - oleDate_);
}

bool COleDateTime::GetFields(Fields& fields) const
{
    const double ordinal = Ordinal();
    // The 3.0e6 bound keeps the seconds product and the long conversions well inside their ranges,
    // before the year check runs.
    if (!std::isfinite(ordinal) || std::fabs(ordinal) > 3.0e6)
        return false;
    // Round to the nearest second first, so that 0.9999999 of a day is the next midnight.
    const double totalSeconds = std::round(ordinal * kSecondsPerDay);
    // floor is used rather than truncation, so a negative ordinal such as -0.75 (-64800 s) gives
    // day -1 and second of day 21600, which is 06:00.
    const long days = static_cast<long>(std::floor(totalSeconds / kSecondsPerDay));
    const long secondOfDay = static_cast<long>(totalSeconds - days * kSecondsPerDay);
    const sys_days date = kEpoch + std::chrono::days{days};
    const year_month_day ymd{date};
    const int y = static_cast<int>(ymd.year());
    if (y < kMinYear || y > kMaxYear)
        return false;
    fields.year = y;
    fields.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    fields.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    fields.hour = static_cast<int>(secondOfDay / 3600);
    fields.minute = static_cast<int>(secondOfDay / 60 % 60);
    fields.second = static_cast<int>(secondOfDay % 60);
    // c_encoding counts Sunday as 0, so adding 1 gives 1 for Sunday through 7 for Saturday.
    fields.dayOfWeek = static_cast<int>(weekday{date}.c_encoding()) + 1;
    fields.dayOfYear = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count()) + 1;
    return true;
}

int COleDateTime::Field(int Fields::*member) const
{
    Fields fields{};
    // Every field accessor goes through here, so any status other than valid, null included, reads
    // as kFieldError.
    return status_ == valid && GetFields(fields) ? fields.*member : kFieldError;
}

int COleDateTime::GetYear() const { return Field(&Fields::year); }
int COleDateTime::GetMonth() const { return Field(&Fields::month); }
int COleDateTime::GetDay() const { return Field(&Fields::day); }
int COleDateTime::GetHour() const { return Field(&Fields::hour); }
int COleDateTime::GetMinute() const { return Field(&Fields::minute); }
int COleDateTime::GetSecond() const { return Field(&Fields::second); }
int COleDateTime::GetDayOfWeek() const { return Field(&Fields::dayOfWeek); }

CString COleDateTime::Format(const char* format) const
{
    Fields f{};
    if (!format || status_ != valid || !GetFields(f))
        return {};
    CString text;
    for (const char* p = format; *p; ++p) {
        // A lone % at the end of format is copied as is, like any character other than %.
        if (*p != '%' || !p[1]) {
            text += *p;
            continue;
        }
        switch (*++p) {
        case 'Y': text.AppendFormat("%04d", f.year); break;
        case 'y': text.AppendFormat("%02d", f.year % 100); break;
        case 'm': text.AppendFormat("%02d", f.month); break;
        case 'd': text.AppendFormat("%02d", f.day); break;
        case 'H': text.AppendFormat("%02d", f.hour); break;
        case 'M': text.AppendFormat("%02d", f.minute); break;
        case 'S': text.AppendFormat("%02d", f.second); break;
        case 'j': text.AppendFormat("%03d", f.dayOfYear); break;
        // Month names come from the fixed table, not from the locale; %b takes the first three
        // letters of each.
        case 'b': text.AppendFormat("%.3s", kMonthNames[f.month - 1]); break;
        case 'B': text += kMonthNames[f.month - 1]; break;
        case '%': text += '%'; break;
        // An unknown specifier is kept as written with its percent sign, so %Q stays %Q.
        default:
            text += '%';
            text += *p;
        }
    }
    return text;
}

COleDateTimeSpan operator-(const COleDateTime& a, const COleDateTime& b)
{
    // The difference of ordinals stays correct across the epoch. From -1.25 (day -1 06:00) to 0.25
    // (day 0 06:00) is 0.25 - (-0.75) = 1 day.
    COleDateTimeSpan span(a.Ordinal() - b.Ordinal());
    if (a.status_ != COleDateTime::valid || b.status_ != COleDateTime::valid)
        span.SetStatus(COleDateTimeSpan::invalid);
    return span;
}

namespace {

// Reverses Ordinal. For -0.75, the floor is -1, then -1 - (-0.75 + 1) = -1.25, the OLE form of the
// same instant.
COleDateTime FromOrdinal(double ordinal)
{
    const double days = std::floor(ordinal);
    return COleDateTime(ordinal >= 0 ? ordinal : days - (ordinal - days));
}

}  // namespace

COleDateTime operator+(const COleDateTime& a, const COleDateTimeSpan& span)
{
    if (a.status_ != COleDateTime::valid || span.GetStatus() != COleDateTimeSpan::valid) {
        // This default value is 0.0; only its status marks the failure.
        COleDateTime result;
        result.SetStatus(COleDateTime::invalid);
        return result;
    }
    // The sum is built through the double constructor, so a result beyond the year range comes
    // back invalid.
    return FromOrdinal(a.Ordinal() + span.GetTotalDays());
}

COleDateTime operator-(const COleDateTime& a, const COleDateTimeSpan& span)
{
    // Subtraction is done as addition of the negated day count.
    return a + COleDateTimeSpan(-span.GetTotalDays());
}
