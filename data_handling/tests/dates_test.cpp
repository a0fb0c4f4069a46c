// ASCII dates to processing time and back.
#include "kd_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Day counts since 2000-01-01 computed with Python's datetime (proleptic
// Gregorian): (date(Y, M, D) - date(2000, 1, 1)).days.
struct DayCase {
    const char *date;
    long days;
};
constexpr DayCase kReferenceDays[] = {
    {"1900-01-01", -36524}, {"1900-02-28", -36466}, // 1900 is not a leap year
    {"1900-03-01", -36465}, {"1950-01-01", -18262}, {"1960-02-29", -14551},
    {"1972-12-31", -9862},  {"1996-02-29", -1402},  {"1999-12-31", -1},
    {"2000-01-01", 0},      {"2000-02-29", 59}, // 2000 is a leap year (400 rule)
    {"2000-03-01", 60},     {"2001-03-01", 425},    {"2004-02-29", 1520},
    {"2004-03-01", 1521},   {"2038-01-19", 13898},  {"2099-12-31", 36524},
    {"2100-02-28", 36583},
};

TEST(ProcTime, CalendarDaysMatchReferenceTable) {
    for (const DayCase &c : kReferenceDays) {
        kd_err_struct err;
        long ref = 99;
        double t = 1e9;
        const std::string text = std::string(c.date) + "T00:00:00";
        ASSERT_EQ(KD_Get_proc_time(text.c_str(), &ref, &t, &err), 0) << c.date;
        EXPECT_EQ(t, static_cast<double>(c.days)) << c.date;
        EXPECT_EQ(ref, -1) << c.date;
    }
}

// Past 2100-02-28 the day count treats 2100 as a leap year: one day more than
// the Gregorian calendar (36584).
TEST(ProcTime, CountsTwentyOneHundredAsLeapYear) {
    kd_err_struct err;
    long ref;
    double t;
    ASSERT_EQ(KD_Get_proc_time("2100-03-01T00:00:00", &ref, &t, &err), 0);
    EXPECT_EQ(t, 36585.0);
}

struct LayoutCase {
    const char *text;
    double time; // days
    long ref;
    const char *why;
};
constexpr double kUs = 1.0 / 86400e6; // one microsecond in days
const LayoutCase kLayoutCases[] = {
    {"2000-01-01_12:00:00.000001", 0.5 + kUs, -1, "underscore with microseconds"},
    {"2000-01-01_00:00:00", 0.0, -1, "underscore to seconds"},
    {"TAI=2000-01-01_06:00:00.000000", 0.25, 0, "tagged underscore"},
    {"UT1=2000-01-02_00:00:00", 1.0, 2, "tagged underscore to seconds"},
    {"20000101_120000000002", 0.5 + 2 * kUs, -1, "compact underscore with microseconds"},
    {"20000101_060000", 0.25, -1, "compact underscore"},
    {"UTC=20000101_000000000003", 3 * kUs, 1, "tagged compact underscore"},
    {"UTC=20000102_000000", 1.0, 1, "tagged compact underscore to seconds"},
    {"01-JAN-2000 00:00:00.000000", 0.0, -1, "month name"},
    {"02-FEB-2000 12:00:00", 32.5, -1, "month name to seconds"},
    {"UTC=01-MAR-2000 00:00:00.000001", 60.0 + kUs, 1, "tagged month name"},
    {"TAI=31-DEC-1999 18:00:00", -0.25, 0, "tagged month name to seconds"},
    {"UTC=2000-01-01T00:00:00.000000", 0.0, 1, "tagged T form, found after fourteen layouts"},
    {"UT1=2000-01-01T12:00:00", 0.5, 2, "tagged T form to seconds"},
    {"GPS=2000-01-01T00:00:00", 0.0, -1, "GPS is no tag of a reference"},
    {"XYZ=2000-01-01T00:00:00", 0.0, -1, "unknown tag"},
    {"2000-03-01T00:00:00", 60.0, -1, "T form to seconds"},
    {"00-03-01T00:00:00", 60.0, -1, "two-digit year 00 is 2000"},
    {"99-12-31T00:00:00", -1.0, -1, "two-digit year 99 is 1999"},
    {"1999-12-31T00:00:00", -1.0, -1, "day before the epoch"},
    {"2000-01-01T00:00:00.5", 5 * kUs, -1, "digits after the point count microseconds"},
    {"2000-01-01T00:00:00.500000", 0.5 / 86400.0, -1, "half a second"},
    {"20000101T000000", 0.0, -1, "compact T form"},
    {"20000101T000001000001", 1.0 / 86400 + kUs, -1, "compact T form with microseconds"},
    {"TAI=20000101T000000000001", kUs, 0, "tagged compact T form"},
    {"UTC=20000101T120000", 0.5, 1, "tagged compact T form to seconds"},
    {"2000-01-01T00:00:00 trailing words", 0.0, -1, "text after the last field is ignored"},
};

TEST(ProcTime, EveryLayoutAndTag) {
    for (const LayoutCase &c : kLayoutCases) {
        kd_err_struct err;
        long ref = 99;
        double t = 1e9;
        ASSERT_EQ(KD_Get_proc_time(c.text, &ref, &t, &err), 0) << c.why << ": " << c.text;
        // Sums of a whole day count and a second fraction: a few ulps of a day.
        EXPECT_NEAR(t, c.time, 1e-12) << c.why << ": " << c.text;
        EXPECT_EQ(ref, c.ref) << c.why << ": " << c.text;
        EXPECT_EQ(err.count, 0);
    }
}

TEST(ProcTime, RejectedTextsLeaveOutputsUnchanged) {
    const char *bad[] = {
        "",                            // nothing
        "yesterday",                   // a word
        "01-Jan-2000 00:00:00.000000", // month names are upper case
        "2000/01/01 00:00:00",         // no accepted separator
        "2000-01-01T00:00",            // no seconds
    };
    for (const char *text : bad) {
        kd_err_struct err;
        long ref = 42;
        double t = 4.5;
        EXPECT_EQ(KD_Get_proc_time(text, &ref, &t, &err), -1) << text;
        EXPECT_EQ(ref, 42) << text;
        EXPECT_EQ(t, 4.5) << text;
        ASSERT_EQ(err.count, 1);
        EXPECT_EQ(err.func_id, 11);
        EXPECT_EQ(err.codes[0], 0);
    }
}

TEST(AsciiTime, WritesReferenceDateAndTime) {
    struct Case {
        int ref;
        double t;
        const char *text;
    } const cases[] = {
        {1, 0.0, "UTC=2000-01-01T00:00:00.000000"},
        {0, -0.25, "TAI=1999-12-31T18:00:00.000000"},
        {2, 60.5, "UT1=2000-03-01T12:00:00.000000"},
        {3, 1520.0, "GPS=2004-02-29T00:00:00.000000"},
        {7, 36524.0, "=2099-12-31T00:00:00.000000"},
        // 0.4 us before midnight rounds up into the next day
        {1, 1.0 - 0.4e-6 / 86400.0, "UTC=2000-01-02T00:00:00.000000"},
        {1, -18262.0 + 1.0 / 86400.0, "UTC=1950-01-01T00:00:01.000000"},
        {1, -36524.0, "UTC=1900-01-01T00:00:00.000000"},
        {1, -36466.0, "UTC=1900-02-28T00:00:00.000000"},
        {1, -36465.0, "UTC=1900-03-01T00:00:00.000000"},
        // before 1900-03-01 the proleptic Gregorian date (Python datetime)
        {1, -36890.0, "UTC=1898-12-31T00:00:00.000000"},
        {1, -365242.0, "UTC=1000-01-01T00:00:00.000000"},
        // past 2100-02-28 the day count keeps a leap day in 2100, as the
        // reading side does
        {1, 36584.0, "UTC=2100-02-29T00:00:00.000000"},
        {1, 36585.0, "UTC=2100-03-01T00:00:00.000000"},
    };
    for (const Case &c : cases) {
        char text[KD_ASCII_TIME_SIZE];
        EXPECT_EQ(KD_Get_ascii_time(c.ref, c.t, text), 0);
        EXPECT_STREQ(text, c.text) << c.t;
    }
}

// Every day from 1900 to 2100-02-28 goes out as text and back to the same count.
TEST(AsciiTime, RoundTripThroughProcTime) {
    for (long day = -36524; day <= 36583; ++day) {
        char text[KD_ASCII_TIME_SIZE];
        ASSERT_EQ(KD_Get_ascii_time(1, day + 0.75, text), 0);
        kd_err_struct err;
        long ref;
        double t;
        ASSERT_EQ(KD_Get_proc_time(text, &ref, &t, &err), 0) << text;
        ASSERT_NEAR(t, day + 0.75, 1e-9) << text;
        ASSERT_EQ(ref, 1);
    }
}

// Past 2100 both directions count every fourth year as a leap year, so the text
// still reads back to the same day as far as the reading formula goes (its
// century term Y / 1900 holds to the year 3799); from the year 3370 on the
// products of the calendar arithmetic pass 2^31.
TEST(AsciiTime, RoundTripPastTwentyOneHundred) {
    for (long day = 36584; day <= 657000; day += 97) {
        char text[KD_ASCII_TIME_SIZE];
        ASSERT_EQ(KD_Get_ascii_time(0, day + 0.5, text), 0) << day;
        kd_err_struct err;
        long ref;
        double t;
        ASSERT_EQ(KD_Get_proc_time(text, &ref, &t, &err), 0) << text;
        ASSERT_NEAR(t, day + 0.5, 1e-9) << text;
    }
}

TEST(AsciiTime, RefusesTimesItCannotWrite) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          1e300,
                          -1e18,
                          3.0e6,
                          -400000.0}; // before the year 1000
    for (double t : bad) {
        char text[KD_ASCII_TIME_SIZE] = "unchanged";
        EXPECT_EQ(KD_Get_ascii_time(1, t, text), -1) << t;
        EXPECT_STREQ(text, "") << t;
    }
}

} // namespace
