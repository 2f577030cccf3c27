// A date and time as days since 1899-12-30 (the OLE Automation date), with a validity status.
#pragma once

#include "platform/COleDateTimeSpan.h"
#include "platform/CString.h"

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // Returned by the field accessors of a date-time that is not valid.
    static constexpr int kFieldError = -1;

    COleDateTime() = default;
    explicit COleDateTime(double oleDate);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return status_; }
    void SetStatus(DateTimeStatus status) { status_ = status; }
    double GetOleDate() const { return oleDate_; }
    operator double() const { return oleDate_; }

    // Each returns 0 on success; impossible fields make the value invalid and return 1.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);
    int SetTime(int hour, int minute, int second);

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday

    // strftime-like: %Y %y %m %d %H %M %S %b %B %j %%; empty unless valid. Independent of the process locale.
    CString Format(const char* format) const;

    COleDateTime& operator=(double oleDate);
    friend COleDateTimeSpan operator-(const COleDateTime& a, const COleDateTime& b);
    friend COleDateTime operator+(const COleDateTime& a, const COleDateTimeSpan& span);
    friend COleDateTime operator-(const COleDateTime& a, const COleDateTimeSpan& span);
    friend bool operator==(const COleDateTime& a, const COleDateTime& b)
    {
        return a.status_ == b.status_ && a.oleDate_ == b.oleDate_;
    }
    friend bool operator<(const COleDateTime& a, const COleDateTime& b) { return a.Ordinal() < b.Ordinal(); }

private:
    struct Fields {
        int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
    };
    bool GetFields(Fields& fields) const;
    int Field(int Fields::*member) const;
    double Ordinal() const;  // a continuous number of days (the OLE value is not below the epoch)

    double oleDate_ = 0.0;
    DateTimeStatus status_ = valid;
};
