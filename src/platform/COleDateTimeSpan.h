// A span between two date-times, in days, with a validity status.
#pragma once

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    // The day count is stored as given, with any fractional part standing for time of day.
    explicit COleDateTimeSpan(double days) : span_(days) {}
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return status_; }
    void SetStatus(DateTimeSpanStatus status) { status_ = status; }

    double GetTotalDays() const { return span_; }
    // The total getters all scale the same stored day count, so a span of 1.5 days is 36 hours or
    // 129600 seconds.
    double GetTotalHours() const { return span_ * 24.0; }
    double GetTotalMinutes() const { return span_ * 24.0 * 60.0; }
    double GetTotalSeconds() const { return span_ * 24.0 * 60.0 * 60.0; }
    // The cast truncates toward zero, so -1.5 days gives -1.
    long GetDays() const { return static_cast<long>(span_); }

    // Equality compares both the day count and the status.
    friend bool operator==(const COleDateTimeSpan&, const COleDateTimeSpan&) = default;

private:
    double span_ = 0.0;
    DateTimeSpanStatus status_ = valid;
};
