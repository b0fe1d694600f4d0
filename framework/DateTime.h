// Date-time values as days since 30 December 1899 (a double), with a
// validity status, and spans between them.
//
// The value's whole part counts days, its fraction is the time of day; for
// dates before 30 December 1899 the value is negative and its fraction
// still counts forward from midnight (-1.25 is 29 December 1899, 06:00).
// Valid dates run from 1 January 100 to 31 December 9999.
#pragma once

#include <windows.h>

#include "framework/CString.h"

// winbase.h defines GetCurrentTime() as GetTickCount(); this name is
// COleDateTime's here.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class COleDateTimeSpan {
public:
    enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

    COleDateTimeSpan() = default;
    COleDateTimeSpan(double dblSpan) : m_span(dblSpan) {}
    COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs);

    double m_span = 0.0;   // days
    DateTimeSpanStatus m_status = valid;

    DateTimeSpanStatus GetStatus() const { return m_status; }
    operator double() const { return m_span; }
    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24.0; }
    double GetTotalMinutes() const { return m_span * 24.0 * 60.0; }
    double GetTotalSeconds() const { return m_span * 24.0 * 60.0 * 60.0; }
};

class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    // Any double; outside the valid dates the status is invalid.
    COleDateTime(double dtSrc);
    COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);

    // The local time now, in whole seconds.
    static COleDateTime GetCurrentTime();

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    operator double() const { return m_dt; }

    // Parts of a valid value (time rounded to the nearest second); -1 when
    // the value is not valid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    // strftime-like: %H %M %S (two digits), %d %m (two digits), %Y (four
    // digits), %y (two digits), %% ('%'); any other character, and any
    // other %-sequence, is copied as it stands.  Empty when not valid.
    CString Format(const char* lpszFormat) const;

    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    bool operator==(const COleDateTime& other) const { return m_status == other.m_status && m_dt == other.m_dt; }
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
};
