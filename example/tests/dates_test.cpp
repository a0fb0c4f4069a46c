// The example's calendar arithmetic: whole days from 2000-01-01 and the leap
// days before a date, across the leap day of 2000, a century year that is not
// a leap year, and dates before the epoch.
#include <gtest/gtest.h>

extern "C" {
/* The example's date record: year, month, day, hour, minute, second. */
struct example_date {
    int year, month, day, hour, minute, second;
};
long days_since_2000(const example_date *d);
long leap_days(const example_date *d);
}

namespace {

TEST(ExampleDates, DaysSince2000) {
    struct Case {
        example_date date;
        long days;
    } cases[] = {
        {{2000, 1, 1, 0, 0, 0}, 0},
        {{1999, 12, 31, 0, 0, 0}, -1},
        {{2000, 2, 29, 0, 0, 0}, 59},
        {{2000, 3, 1, 0, 0, 0}, 60},
        {{2001, 1, 1, 0, 0, 0}, 366},
        {{2022, 1, 2, 0, 12, 0}, 8037},
        // The time of day is not counted.
        {{2022, 1, 2, 23, 59, 59}, 8037},
        // 2100 is no leap year: 36500 days, 25 leap days, January and February.
        {{2100, 3, 1, 0, 0, 0}, 36584},
        {{1996, 3, 1, 0, 0, 0}, -1401},
    };
    for (const Case &c : cases)
        EXPECT_EQ(days_since_2000(&c.date), c.days)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(ExampleDates, LeapDaysBeforeTheDate) {
    // The leap day of a year counts from March on.
    const example_date feb = {2000, 2, 28, 0, 0, 0}, mar = {2000, 3, 1, 0, 0, 0};
    EXPECT_EQ(leap_days(&feb), 484);
    EXPECT_EQ(leap_days(&mar), 485);
    const example_date feb2100 = {2100, 2, 28, 0, 0, 0}, mar2100 = {2100, 3, 1, 0, 0, 0};
    EXPECT_EQ(leap_days(&mar2100), leap_days(&feb2100));
}

} // namespace
