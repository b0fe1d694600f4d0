/*
 * Implements date-time values held as a double count of days from day 0 (the date whose
 * days-since-1970 is kEpochOffset). The whole part is the day and the fraction is the time of day.
 * For negative values the fraction counts away from zero: -1.25 is day -1 at 06:00. Split turns a
 * value into calendar fields through the civil-from-days conversion. Arithmetic moves values onto
 * a straight time line with ToLinear, adds or subtracts there, and maps the result back with
 * FromLinear. An invalid status carries through arithmetic, field getters then return -1, and
 * Format returns an empty string.
 */
#include "framework/DateTime.h"

#include <math.h>

namespace {

const double kMinDate = -657434.0;              // 1 January 100
const double kMaxDate = 2958465.99999;          // 31 December 9999, 23:59:59

struct DateParts {
    int year, month, day, hour, minute, second;
};

// Days since 1 January 1970 of a proleptic Gregorian date.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Counting years from March puts the leap day at the end of the year. Subtracting 399 makes
    // the era division round down for negative years, and 146097 is the number of days in a
    // 400-year cycle.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    // Gives the day of the March-based year: month 3 starts at 0 and month 1 at 306. For 1 January
    // 1970 the total reaches exactly 719468, which makes that day 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = (int)(doy - (153 * mp + 2) / 5 + 1);
    month = (int)(mp < 10 ? mp + 3 : mp - 9);
    year = (int)(y + (month <= 2));
}

constexpr long long kEpochOffset = DaysFromCivil(1899, 12, 30);   // day 0 of the values

bool InRange(double dt)
{
    return dt >= kMinDate && dt <= kMaxDate;   // false for NaN
}

bool Split(double dt, DateParts& out)
{
    if (!InRange(dt))
        return false;
    // The day is cut toward zero and the fraction taken as its size, so the time of day comes out
    // right on both sides of day 0.
    long long days = (long long)dt;   // toward zero
    double fraction = fabs(dt - (double)days);
    long long seconds = llround(fraction * 86400.0);
    // Rounding to whole seconds can reach a full day: 0.999999 gives 86399.9 seconds, which rounds
    // to 86400 and carries into day 1 at 00:00:00.
    if (seconds >= 86400) {
        seconds -= 86400;
        days += dt < 0 ? -1 : 1;
    }
    CivilFromDays(days + kEpochOffset, out.year, out.month, out.day);
    out.hour = (int)(seconds / 3600);
    out.minute = (int)(seconds / 60 % 60);
    out.second = (int)(seconds % 60);
    return true;
}

// The value on a straight time line (days and fraction both count forward).
double ToLinear(double dt)
{
    // Example: -1.25 becomes -1 + 0.25 = -0.75, which is six hours after the start of day -1.
    // FromLinear(-0.75) maps it back to -1.25.
    double days = trunc(dt);
    return days + fabs(dt - days);
}

double FromLinear(double linear)
{
    double days = floor(linear);
    double fraction = linear - days;
    return days < 0 ? days - fraction : days + fraction;
}

// One field of a valid value's parts; -1 when the value is not valid.
int PartOf(const COleDateTime& value, int DateParts::*field)
{
    DateParts p;
    // The member pointer picks the one field each getter asks for from the full split.
    return value.GetStatus() == COleDateTime::valid && Split(value.m_dt, p) ? p.*field : -1;
}

void AppendNumber(CString& out, int value, int digits)
{
    out.AppendFormat("%0*d", digits, value);
}

}  // namespace

// Hours, minutes and seconds are folded into a fraction of a day: (1, 12, 0, 0) gives 1.5.
COleDateTimeSpan::COleDateTimeSpan(long lDays, int nHours, int nMins, int nSecs)
    : m_span(lDays + (nHours + (nMins + nSecs / 60.0) / 60.0) / 24.0)
{
}

COleDateTime::COleDateTime(double dtSrc) : m_dt(dtSrc), m_status(InRange(dtSrc) ? valid : invalid)
{
}

COleDateTime::COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec)
{
    if (nYear < 100 || nYear > 9999 || nMonth < 1 || nMonth > 12 || nDay < 1 || nHour < 0 ||
        nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59) {
        m_dt = 0.0;
        m_status = invalid;
        return;
    }
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // This is the Gregorian rule, so 29 February is rejected in 1900 and accepted in 2000.
    bool leap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    int monthDays = kMonthDays[nMonth - 1] + (nMonth == 2 && leap ? 1 : 0);
    if (nDay > monthDays) {
        m_dt = 0.0;
        m_status = invalid;
        return;
    }
    double days = (double)(DaysFromCivil(nYear, (unsigned)nMonth, (unsigned)nDay) - kEpochOffset);
    double time = (nHour * 3600 + nMin * 60 + nSec) / 86400.0;
    // The time is applied away from zero, so day -1 at 06:00 is stored as -1.25.
    m_dt = days < 0 ? days - time : days + time;
    m_status = valid;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    // Milliseconds are dropped, so the value has whole-second resolution.
    return COleDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

int COleDateTime::GetYear() const
{
    return PartOf(*this, &DateParts::year);
}

int COleDateTime::GetMonth() const
{
    return PartOf(*this, &DateParts::month);
}

int COleDateTime::GetDay() const
{
    return PartOf(*this, &DateParts::day);
}

int COleDateTime::GetHour() const
{
    return PartOf(*this, &DateParts::hour);
}

int COleDateTime::GetMinute() const
{
    return PartOf(*this, &DateParts::minute);
}

int COleDateTime::GetSecond() const
{
    return PartOf(*this, &DateParts::second);
}

CString COleDateTime::Format(const char* lpszFormat) const
{
    CString out;
    DateParts p;
    if (m_status != valid || !lpszFormat || !Split(m_dt, p))
        return out;
    for (const char* c = lpszFormat; *c; ++c) {
        // A lone '%' at the end is copied as it stands.
        if (*c != '%' || !c[1]) {
            out += *c;
            continue;
        }
        ++c;
        switch (*c) {
        case 'H': AppendNumber(out, p.hour, 2); break;
        case 'M': AppendNumber(out, p.minute, 2); break;
        case 'S': AppendNumber(out, p.second, 2); break;
        case 'd': AppendNumber(out, p.day, 2); break;
        case 'm': AppendNumber(out, p.month, 2); break;
        case 'Y': AppendNumber(out, p.year, 4); break;
        case 'y': AppendNumber(out, p.year % 100, 2); break;
        case '%': out += '%'; break;
        // An unknown specifier is copied together with its percent sign, so "%Q" stays "%Q".
        default:
            out += '%';
            out += *c;
            break;
        }
    }
    return out;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    // Subtracting on the linear scale gives true elapsed days: 2.5 minus -1.25 is 2.5 - (-0.75) =
    // 3.25. The difference is computed even when an operand is invalid, and only its status is
    // marked.
    COleDateTimeSpan span(ToLinear(m_dt) - ToLinear(other.m_dt));
    if (m_status != valid || other.m_status != valid)
        span.m_status = COleDateTimeSpan::invalid;
    return span;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    // The constructor makes an out-of-range result invalid, and the check below also makes it
    // invalid when either operand was already invalid.
    COleDateTime result(FromLinear(ToLinear(m_dt) + span.m_span));
    if (m_status != valid || span.m_status != COleDateTimeSpan::valid)
        result.m_status = invalid;
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    COleDateTimeSpan negated(-span.m_span);
    // The status is copied across so that subtracting an invalid span still yields an invalid
    // result.
    negated.m_status = span.m_status;
    return *this + negated;
}
