/*
 * Checks the framework's COleDateTime and COleDateTimeSpan: the stored value as days since 30
 * December 1899, spans formatted as clock times, invalid status carried through arithmetic and
 * formatting, and the current time. Each test compares the stored double, the field getters or
 * Format output with fixed values.
 */
#include <gtest/gtest.h>

#include <math.h>

#include "framework/DateTime.h"

TEST(COleDateTime, SpansFormattedAsTimesWrapAfter24Hours)
{
    struct Case {
        long days;
        int h, m, s;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "00:00:00"},  {0, 0, 0, 59, "00:00:59"},  {0, 1, 1, 1, "01:01:01"},
        {0, 23, 59, 59, "23:59:59"}, {1, 0, 0, 0, "00:00:00"},  {1, 1, 0, 0, "01:00:00"},
        {2, 1, 59, 59, "01:59:59"},  {40, 13, 14, 15, "13:14:15"},
    };
    // Starting at 22:30 on 31 December makes the added spans cross midnight and the year.
    const COleDateTime start(2026, 12, 31, 22, 30, 0);   // runs over midnight and new year
    for (const Case& c : cases) {
        COleDateTime later = start + COleDateTimeSpan(c.days, c.h, c.m, c.s);
        ASSERT_EQ(later.GetStatus(), COleDateTime::valid);
        COleDateTimeSpan elapsed = later - start;
        // Formatting a span as a date keeps only its time of day, so 1 day 1 hour shows
        // "01:00:00".
        EXPECT_EQ(COleDateTime(elapsed).Format("%H:%M:%S"), c.expected)
            << c.days << "d " << c.h << ":" << c.m << ":" << c.s;
        // Total seconds count whole days too; for 2 days 1:59:59 this is ((2 * 24 + 1) * 60 + 59)
        // * 60 + 59 = 179999.
        EXPECT_NEAR(elapsed.GetTotalSeconds(), ((c.days * 24.0 + c.h) * 60 + c.m) * 60 + c.s, 1e-3);
    }
}

TEST(COleDateTime, DaysSince30December1899)
{
    struct Case {
        int y, mo, d, h, mi, s;
        double value;
    };
    // The whole part counts days from 30 December 1899 and the fraction is the time of day: 31
    // December at noon gives 1 + 0.5 = 1.5.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},
        {1899, 12, 31, 12, 0, 0, 1.5},
        {1900, 1, 1, 6, 0, 0, 2.25},
        {1899, 12, 29, 6, 0, 0, -1.25},   // before day 0 the time still counts forward
        {2000, 1, 1, 0, 0, 0, 36526.0},
        {2026, 12, 12, 18, 0, 0, 46368.75},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid) << c.y;
        EXPECT_NEAR(t.m_dt, c.value, 1e-9) << c.y << "-" << c.mo << "-" << c.d;
        // Each value is turned back into fields to check the conversion both ways.
        COleDateTime back(c.value);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
    }
    // %y gives the two-digit year, %% a literal percent, and the unknown %q is copied unchanged.
    EXPECT_EQ(COleDateTime(2024, 2, 29, 23, 59, 58).Format("%Y-%m-%d %H:%M:%S %y %% %q"),
              "2024-02-29 23:59:58 24 % %q");
}

TEST(COleDateTime, InvalidValuesCarryTheirStatus)
{
    // The test expects each to be invalid: 29 February of a non-leap year, month 13, hour 24, year
    // 99, a day count of three million, and NaN.
    const COleDateTime bad[] = {
        COleDateTime(2023, 2, 29, 0, 0, 0), COleDateTime(2026, 13, 1, 0, 0, 0),
        COleDateTime(2026, 1, 1, 24, 0, 0), COleDateTime(99, 1, 1, 0, 0, 0),
        COleDateTime(3000000.0),            COleDateTime(NAN),
    };
    for (const COleDateTime& t : bad) {
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
        // An invalid value formats as "" and reports hour -1; subtracting from it gives an invalid
        // span.
        EXPECT_EQ(t.Format("%H:%M:%S"), "");
        EXPECT_EQ(t.GetHour(), -1);
        EXPECT_EQ((t - COleDateTime(0.0)).GetStatus(), COleDateTimeSpan::invalid);
    }
    // An invalid span makes the result invalid whichever way it is applied.
    COleDateTimeSpan badSpan(1.0);
    // The status is set by hand because a span built from 1.0 is valid.
    badSpan.m_status = COleDateTimeSpan::invalid;
    EXPECT_EQ((COleDateTime(45000.0) + badSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(45000.0) - badSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(45000.0) - COleDateTimeSpan(1.0)).m_dt, 44999.0);

    // A default-constructed value is valid and sits at day 0.
    COleDateTime zero;
    EXPECT_EQ(zero.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(zero.m_dt, 0.0);
}

TEST(COleDateTime, CurrentTimeIsValidAndInWholeSeconds)
{
    SYSTEMTIME before;
    ::GetLocalTime(&before);
    COleDateTime now = COleDateTime::GetCurrentTime();
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    // The day fraction times 86400 gives seconds into the day, which must be whole, so the current
    // time carries no fractions of a second.
    double seconds = (now.m_dt - floor(now.m_dt)) * 86400.0;
    EXPECT_NEAR(seconds, round(seconds), 1e-4);
    EXPECT_EQ(now.GetYear(), before.wYear);
}
