// The conversion chain: formats to and from the standard record, and changes of
// reference through TAI across the leap second at the end of 2016.
#include "time_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kt::kLeap2016;
using kt::Mirror;
using kt::TimeId;

bool same(const kl_time_std &a, const kl_time_std &b) {
    return a.day == b.day && a.sec == b.sec && a.usec == b.usec;
}

std::string show(const kl_time_std &s) {
    return "(" + std::to_string(s.day) + ", " + std::to_string(s.sec) + ", " +
           std::to_string(s.usec) + ")";
}

class LeapChain : public ::testing::Test {
protected:
    Mirror m{kt::leap_2016_rows(), 1, kLeap2016};
    TimeId t{KL_TIME_MODEL_BULLETIN_B, &m.data};
};

// Expected values as the IAU SOFA/ERFA routines give them: eraDat gives
// TAI-UTC = 36 s on 2016-12-31 and 37 s from 2017-01-01; eraUtctai treats
// 2016-12-31 as a day of 86401 s, so UTC 23:59:60.x is TAI 2017-01-01 00:00:36.x,
// and eraTaiutc + eraD2dtf bring those TAI instants back as 23:59:60.x.
// Day 6209 is 2016-12-31 (17 years of 365 days and 5 leap days after 2000-01-01
// is 6210, 2017-01-01).
TEST_F(LeapChain, UtcToTaiAndBackThroughTheLeapSecond) {
    struct Case {
        const char *utc_text;
        kl_time_std utc, tai;
    } cases[] = {
        {"2016-12-31 12:00:00", {6209, 43200, 0}, {6209, 43236, 0}},
        {"2016-12-31 23:59:59", {6209, 86399, 0}, {6210, 35, 0}},
        {"2016-12-31 23:59:59.999999", {6209, 86399, 999999}, {6210, 35, 999999}},
        {"2016-12-31 23:59:60", {6209, 86400, 0}, {6210, 36, 0}},
        {"2016-12-31 23:59:60.5", {6209, 86400, 500000}, {6210, 36, 500000}},
        {"2016-12-31 23:59:60.999999", {6209, 86400, 999999}, {6210, 36, 999999}},
        {"2017-01-01 00:00:00", {6210, 0, 0}, {6210, 37, 0}},
        {"2017-01-01 00:00:00.000001", {6210, 0, 1}, {6210, 37, 1}},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        kl_time_std tai{}, back{};
        ASSERT_EQ(KL_Time_t2t_ref_to_tai(&t.id, 1, &c.utc, &tai, &e), 0) << c.utc_text;
        EXPECT_TRUE(same(tai, c.tai)) << c.utc_text << " -> " << show(tai);
        ASSERT_EQ(KL_Time_t2t_ref_from_tai(&t.id, 1, &c.tai, &back, &e), 0) << c.utc_text;
        EXPECT_TRUE(same(back, c.utc)) << c.utc_text << " <- " << show(back);
    }
}

// The short paths of UTC to TAI (as a record) and of TAI to UT1 give the chain's
// own record and day count, to the bit, wherever they answer; they answer inside
// the table away from the leap day, and leave the edges of the table, the leap
// day and the times outside to the chain. Times every 0.37 day from a day before
// the table to a day after it, and around each row time at the table tolerance.
TEST_F(LeapChain, ShortPathsToTaiAndUt1AreTheChain) {
    std::vector<double> times;
    for (double x = 6203.0; x < 6219.0; x += 0.37)
        times.push_back(x);
    for (long d = 6204; d <= 6217; ++d)
        for (double dx : {-2e-11, 0.0, 2e-11})
            times.push_back(static_cast<double>(d) + dx);
    int utc_answers = 0, ut1_answers = 0;
    for (double x : times) {
        kl_err_struct e;
        kl_time_std utc{}, tai{}, plain{};
        ASSERT_EQ(KL_Time_p2t_format_to_std(&t.id, 1, &x, &utc, &e), 0) << x;
        const bool chain_ok = KL_Time_t2t_ref_to_tai(&t.id, 1, &utc, &tai, &e) >= 0;
        if (KL_Time_utc_to_tai_plain_std(&t.id, x, &plain)) {
            ++utc_answers;
            EXPECT_TRUE(chain_ok && same(plain, tai)) << x << ": " << show(plain);
            EXPECT_FALSE(x >= 6209.0 && x < 6211.0) << "leap day " << x;
        }
        /* TAI to UT1 from the TAI record of the same instant. */
        if (!chain_ok) continue;
        kl_time_std ut1{};
        double chain_ut1 = 0.0, plain_ut1 = 0.0;
        const bool ut1_ok = KL_Time_t2t_ref_from_tai(&t.id, 2, &tai, &ut1, &e) >= 0;
        KL_Time_t2p_format_from_std(&ut1, &chain_ut1);
        if (KL_Time_tai_to_ut1_plain(&t.id, &tai, &plain_ut1)) {
            ++ut1_answers;
            EXPECT_TRUE(ut1_ok) << x;
            EXPECT_EQ(plain_ut1, chain_ut1) << x;
        } else {
            /* Only at or beyond the table's first and last TAI times. */
            const kl_time_id_rec *r = t.rec();
            double days = 0.0;
            KL_Time_t2p_format_from_std(&tai, &days);
            EXPECT_TRUE(days < r->time_corr[0].tai + 1e-10 ||
                        days > r->time_corr[r->num_rec - 1].tai - 1e-10)
                << "inside the table " << x;
        }
    }
    EXPECT_GT(utc_answers, 20);
    EXPECT_GT(ut1_answers, 30);
}

// The offset look-up and the change from TAI decide the inserted second alike:
// TAI 2017-01-01 00:00:36.000000 to 00:00:36.999999 is UTC 23:59:60.x, the
// microseconds either side are not, and from 36.000000 on TAI-UTC is 37 s.
TEST_F(LeapChain, OffsetLookUpAndChainAgreeOnTheInsertedSecond) {
    struct Case {
        long sec, usec;
        long flag;      /* inside the inserted second */
        double tai_utc; /* s */
    } cases[] = {
        {35, 999999, 0, 36.0},
        {36, 0, 1, 37.0},
        {36, 999999, 1, 37.0},
        {37, 0, 0, 37.0},
    };
    for (const Case &c : cases) {
        const kl_time_std tai{6210, c.sec, c.usec};
        const double day = 6210.0 + static_cast<double>(c.sec) / 86400.0 +
                           static_cast<double>(c.usec) / 86400000000.0;
        const long ref = 0;
        double tai_utc = 0.0, tai_ut1 = 0.0, tai_gps = 0.0;
        long flag = -1;
        kl_err_struct e;
        ASSERT_EQ(KL_Time_ref_init_file_deltas(&t.id, &day, &ref, &tai_utc, &tai_ut1, &tai_gps,
                                               &flag, &e),
                  0);
        EXPECT_EQ(flag, c.flag) << show(tai);
        EXPECT_EQ(tai_utc, c.tai_utc) << show(tai);
        kl_time_std utc{};
        ASSERT_EQ(KL_Time_t2t_ref_from_tai(&t.id, 1, &tai, &utc, &e), 0);
        EXPECT_EQ(utc.sec == 86400, c.flag == 1) << show(tai) << " -> " << show(utc);
    }
}

TEST_F(LeapChain, LeapSecondAsText) {
    kl_err_struct e;
    kl_time_std s{};
    ASSERT_EQ(KL_Time_a2t_format_to_std(&t.id, 13, 1, "2016-12-31_23:59:60.250000", &s, &e), 0);
    EXPECT_TRUE(same(s, {6209, 86400, 250000}));
    char text[32];
    ASSERT_EQ(KL_Time_t2a_format_from_std(&t.id, 41, 1, &s, text, &e), 0);
    EXPECT_STREQ(text, "2016-12-31T23:59:60");
    // Rounded to the second, 23:59:60.7 is midnight of the next day.
    s.usec = 700000;
    ASSERT_EQ(KL_Time_t2a_format_from_std(&t.id, 11, 1, &s, text, &e), 0);
    EXPECT_STREQ(text, "2017-01-01_00:00:00");
    // 23:59:59.7 rounds up into the leap second on that day only.
    kl_time_std late{6209, 86399, 700000};
    ASSERT_EQ(KL_Time_t2a_format_from_std(&t.id, 11, 1, &late, text, &e), 0);
    EXPECT_STREQ(text, "2016-12-31_23:59:60");
    late.day = 6208;
    ASSERT_EQ(KL_Time_t2a_format_from_std(&t.id, 11, 1, &late, text, &e), 0);
    EXPECT_STREQ(text, "2016-12-31_00:00:00");
    late.day = 6209; // in TAI the leap-second day has no 61st second
    ASSERT_EQ(KL_Time_t2a_format_from_std(&t.id, 11, 0, &late, text, &e), 0);
    EXPECT_STREQ(text, "2017-01-01_00:00:00");

    // Second 60 on any other day, or with a time id that has no leap second.
    EXPECT_EQ(KL_Time_a2t_format_to_std(&t.id, 11, 1, "2016-12-30_23:59:60", &s, &e), -1);
    EXPECT_EQ(e.codes[0], 6);
    kl_time_id none{nullptr};
    EXPECT_EQ(KL_Time_a2t_format_to_std(&none, 11, 1, "2016-12-31_23:59:60", &s, &e), -1);
    EXPECT_EQ(KL_Time_a2t_format_to_std(&t.id, 11, 1, "2016-12-31_12:00:60", &s, &e), -1)
        << "only 23:59 has a 61st second";
    // Without a leap second the second after 23:59:59 is midnight.
    kl_time_std leap{6209, 86400, 0};
    ASSERT_EQ(KL_Time_t2a_format_from_std(&none, 13, 1, &leap, text, &e), 0);
    EXPECT_STREQ(text, "2017-01-01_00:00:00.000000");
}

TEST_F(LeapChain, ProcessingTimesSplitIntoRecords) {
    struct Case {
        const char *what;
        kl_time_id *id;
        double x;
        kl_time_std s;
    } cases[] = {
        {"noon of day 0", nullptr, 0.5, {0, 43200, 0}},
        {"before 2000", nullptr, -0.25, {-1, 64800, 0}},
        {"rounds up to the next day", nullptr, 0.99999999999999, {1, 0, 0}},
        {"rounds into the leap second", &t.id, 6209.999999999995, {6209, 86400, 0}},
        {"rounds to the next day without a leap second", nullptr, 6209.999999999995, {6210, 0, 0}},
        {"microseconds", nullptr, 1.0 + 1.5 / 86400.0, {1, 1, 500000}},
    };
    kl_time_id none{nullptr};
    for (const Case &c : cases) {
        kl_err_struct e;
        kl_time_std s{};
        ASSERT_EQ(KL_Time_p2t_format_to_std(c.id ? c.id : &none, 1, &c.x, &s, &e), 0) << c.what;
        EXPECT_TRUE(same(s, c.s)) << c.what << ": " << show(s);
    }
    // What is not a day count of the range is refused before any conversion.
    for (double x : {std::nan(""), 1e300, -1e300, 36525.0, -18262.001}) {
        kl_err_struct e;
        kl_time_std s{};
        EXPECT_EQ(KL_Time_p2t_format_to_std(&none, 0, &x, &s, &e), -1) << x;
    }
}

TEST(TimeChain, TransportFormats) {
    kl_time_id none{nullptr};
    struct Case {
        const char *what;
        long format;
        long in[4];
        kl_time_std s;
        long out[4]; /* written back from the record */
    } cases[] = {
        {"days", 0, {10, 3600, 7, 0}, {10, 3600, 7}, {10, 3600, 7, 0}},
        {"milliseconds", 22, {10, 12345678, 9, 0}, {10, 12345, 678009}, {10, 12345678, 9, 0}},
        {"ticks: 484849 x 2.0625 us = 1000001.06 us",
         23,
         {10, 0, 0, 484849},
         {10, 1, 1},
         {10, 1000, 1, 0}},
        {"ticks past midnight", 23, {10, 86399999, 999, 2}, {11, 0, 3}, {11, 0, 3, 0}},
        {"GPS week 0", 42, {0, 0, 0, 0}, {-7300, 0, 0}, {0, 0, 0, 0}},
        {"GPS week 1042 day 6 is 2000-01-01",
         42,
         {1042, 518400, 0, 0},
         {0, 0, 0},
         {1042, 518400, 0, 0}},
        {"GPS seconds", 41, {630720000, 5, 0, 0}, {0, 0, 5}, {630720000, 5, 0, 0}},
        {"GPS seconds, day before", 41, {630719999, 0, 0, 0}, {-1, 86399, 0}, {630719999, 0, 0, 0}},
        {"week and fraction",
         31,
         {1042, 518400, 32768, 0},
         {0, 0, 500000},
         {1042, 518400, 32768, 0}},
        {"fraction 65535: 999984.7 us",
         31,
         {1042, 518400, 65535, 0},
         {0, 0, 999985},
         {1042, 518400, 65535, 0}},
        {"seconds before the week start",
         31,
         {1042, -1, 0, 0},
         {-7, 86399, 0},
         {1042, -1 + 0, 0, 0}},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        kl_time_std s{};
        const long ref = (c.format == 41 || c.format == 42) ? 3 : 0;
        ASSERT_EQ(KL_Time_t2t_format_to_std(&none, c.format, ref, c.in, &s, &e), 0) << c.what;
        EXPECT_TRUE(same(s, c.s)) << c.what << ": " << show(s);
        long out[4] = {-9, -9, -9, -9};
        KL_Time_t2t_format_from_std(c.format, &s, out);
        if (c.format == 31 && c.in[1] < 0) {
            // Written back from the normalised record: day 6 of the week before.
            EXPECT_EQ(out[0], 1041);
            EXPECT_EQ(out[1], 6 * 86400 + 86399);
            continue;
        }
        const int n = c.format == 23 ? 4 : (c.format == 41 ? 2 : 3);
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(out[i], c.out[i]) << c.what << " element " << i;
        for (int i = n; i < 4; ++i)
            EXPECT_EQ(out[i], -9) << c.what << " element " << i << " is left alone";
    }
}

TEST(TimeChain, TransportWritingOfSpecialRecords) {
    long out[4] = {0, 0, 0, 0};
    // 999999 us is 65535.93 units of 1/65536 s: rounded, the fraction carries
    // into the seconds instead of leaving 65536.
    kl_time_std s{0, 0, 999999};
    KL_Time_t2t_format_from_std(31, &s, out);
    EXPECT_EQ(out[0], 1042);
    EXPECT_EQ(out[1], 518401);
    EXPECT_EQ(out[2], 0);
    // ... and from the last second of a week into the next week.
    s = {0, 86399, 999999}; // 2000-01-01, a Saturday, is the last day of GPS week 1042
    KL_Time_t2t_format_from_std(31, &s, out);
    EXPECT_EQ(out[0], 1043);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
    s = {0, 0, 0};
    KL_Time_t2t_format_from_std(41, &s, out);
    EXPECT_EQ(out[0], 630720000);
    // Days before 1980-01-06 fall in negative weeks, counted from the week start.
    s = {-7301, 0, 0};
    KL_Time_t2t_format_from_std(31, &s, out);
    EXPECT_EQ(out[0], -1);
    EXPECT_EQ(out[1], 6 * 86400);
}

TEST_F(LeapChain, TransportOnTheLeapSecondDay) {
    kl_err_struct e;
    kl_time_std s{};
    // 86399999 ms + 999 us + 1 tick (2 us) is 86400.000001 s: in the leap second.
    const long in[4] = {6209, 86399999, 999, 1};
    ASSERT_EQ(KL_Time_t2t_format_to_std(&t.id, 23, 1, in, &s, &e), 0);
    EXPECT_TRUE(same(s, {6209, 86400, 1})) << show(s);
    const long past[4] = {6209, 86400999, 999, 1}; // 86401.000001 s: the next day
    ASSERT_EQ(KL_Time_t2t_format_to_std(&t.id, 23, 1, past, &s, &e), 0);
    EXPECT_TRUE(same(s, {6210, 0, 1})) << show(s);
    kl_time_id none{nullptr};
    ASSERT_EQ(KL_Time_t2t_format_to_std(&none, 23, 1, in, &s, &e), 0);
    EXPECT_TRUE(same(s, {6210, 0, 1})) << show(s);
    // Ticks given by an internal caller beyond the hour of the transport check
    // still give a normalised record: 2^39 ticks are 1133871.366144 s, 13 days
    // and 10671.366144 s.
    const long many[4] = {10, 0, 0, 1L << 39};
    ASSERT_EQ(KL_Time_t2t_format_to_std(&none, 23, 1, many, &s, &e), 0);
    EXPECT_TRUE(same(s, {23, 10671, 366144})) << show(s);
    // Week formats beyond the days of the library are refused.
    const long week[4] = {6261, 0, 0, 0};
    EXPECT_EQ(KL_Time_t2t_format_to_std(&none, 31, 0, week, &s, &e), -1);
}

TEST(TimeChain, EveryAsciiLayoutWrittenAndRead) {
    kl_time_id none{nullptr};
    const kl_time_std noon{6209, 45296, 789012}; // 2016-12-31 12:34:56.789012
    struct Case {
        long format;
        const char *text;
    } cases[] = {
        {11, "2016-12-31_12:34:57"},
        {12, "UTC=2016-12-31_12:34:57"},
        {13, "2016-12-31_12:34:56.789012"},
        {14, "UTC=2016-12-31_12:34:56.789012"},
        {21, "20161231_123457"},
        {22, "UTC=20161231_123457"},
        {23, "20161231_123456789012"},
        {24, "UTC=20161231_123456789012"},
        {31, "31-DEC-2016 12:34:57"},
        {32, "UTC=31-DEC-2016 12:34:57"},
        {33, "31-DEC-2016 12:34:56.789012"},
        {34, "UTC=31-DEC-2016 12:34:56.789012"},
        {41, "2016-12-31T12:34:57"},
        {42, "UTC=2016-12-31T12:34:57"},
        {43, "2016-12-31T12:34:56.789012"},
        {44, "UTC=2016-12-31T12:34:56.789012"},
        {51, "20161231T123457"},
        {52, "UTC=20161231T123457"},
        {53, "20161231T123456789012"},
        {54, "UTC=20161231T123456789012"},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        char text[32];
        ASSERT_EQ(KL_Time_t2a_format_from_std(&none, c.format, 1, &noon, text, &e), 0) << c.format;
        EXPECT_STREQ(text, c.text) << c.format;
        kl_time_std s{};
        ASSERT_EQ(KL_Time_a2t_format_to_std(&none, c.format, 1, c.text, &s, &e), 0) << c.format;
        const bool usec = c.format % 10 >= 3;
        EXPECT_TRUE(same(s, usec ? noon : kl_time_std{6209, 45297, 0})) << c.format << show(s);
    }
    // The longest text, with the prefix of each reference.
    char text[32];
    kl_err_struct e;
    const kl_time_std first{-18262, 0, 0};
    ASSERT_EQ(KL_Time_t2a_format_from_std(&none, 34, 2, &first, text, &e), 0);
    EXPECT_STREQ(text, "UT1=01-JAN-1950 00:00:00.000000");
    ASSERT_EQ(KL_Time_t2a_format_from_std(&none, 12, 3, &first, text, &e), 0);
    EXPECT_STREQ(text, "GPS=1950-01-01_00:00:00");
}

TEST(TimeChain, AsciiTextsRefused) {
    kl_time_id none{nullptr};
    struct Case {
        long format;
        const char *text;
        long code; /* -1: accepted */
    } cases[] = {
        {11, "2020-02-29_12:00:00", -1},   {11, "2021-02-29_12:00:00", 3},
        {11, "2020-04-31_00:00:00", 3},    {11, "1949-12-31_23:59:59", 1},
        {11, "2100-01-01_00:00:00", 1},    {11, "2099-12-31_23:59:59", -1},
        {11, "2020-13-01_00:00:00", 2},    {11, "2020-01-00_00:00:00", 3},
        {11, "2020-01-01_24:00:00", 4},    {11, "2020-01-01_00:60:00", 5},
        {11, "2020-01-01_00:00:61", 6},    {11, "2020-01-01", 0},
        {13, "2020-01-01_00:00:00.-5", 7}, {33, "01-Jan-2020 00:00:00.000000", 2},
        {31, "01-JAN-2020 00:00:00", -1},
    };
    for (const Case &c : cases) {
        kl_err_struct e;
        kl_time_std s{};
        const long st = KL_Time_a2t_format_to_std(&none, c.format, 1, c.text, &s, &e);
        EXPECT_EQ(st, c.code < 0 ? 0 : -1) << c.text;
        if (c.code >= 0) {
            EXPECT_EQ(e.codes[0], c.code) << c.text;
        }
    }
    // A fraction written as .5 reads as 5 microseconds, as the layout says.
    kl_err_struct e;
    kl_time_std s{};
    ASSERT_EQ(KL_Time_a2t_format_to_std(&none, 13, 1, "2020-01-01_00:00:00.5", &s, &e), 0);
    EXPECT_EQ(s.usec, 5);
    // Rounding to the second: 500000 us keeps it, 500001 rounds up.
    char text[32];
    kl_time_std half{0, 0, 500000};
    ASSERT_EQ(KL_Time_t2a_format_from_std(&none, 41, 0, &half, text, &e), 0);
    EXPECT_STREQ(text, "2000-01-01T00:00:00");
    half.usec = 500001;
    ASSERT_EQ(KL_Time_t2a_format_from_std(&none, 41, 0, &half, text, &e), 0);
    EXPECT_STREQ(text, "2000-01-01T00:00:01");
    kl_time_std year_end{-1, 86399, 600000}; // 1999-12-31 23:59:59.6
    ASSERT_EQ(KL_Time_t2a_format_from_std(&none, 21, 0, &year_end, text, &e), 0);
    EXPECT_STREQ(text, "20000101_000000");
    kl_time_std beyond{36525, 0, 0};
    EXPECT_EQ(KL_Time_t2a_format_from_std(&none, 11, 0, &beyond, text, &e), -1);
    EXPECT_EQ(e.codes[0], 0);
}

TEST_F(LeapChain, OtherReferences) {
    kl_err_struct e;
    // GPS = TAI - 19 s.
    kl_time_std gps{6210, 10, 0}, tai{}, back{};
    ASSERT_EQ(KL_Time_t2t_ref_to_tai(&t.id, 3, &gps, &tai, &e), 0);
    EXPECT_TRUE(same(tai, {6210, 29, 0})) << show(tai);
    // UT1 = TAI - TAI-UT1: on 2017-01-03 00:00 UTC TAI-UT1 = 37 - 0.592 s.
    const kl_time_std tai_at_row{6212, 37, 0};
    ASSERT_EQ(KL_Time_t2t_ref_from_tai(&t.id, 2, &tai_at_row, &back, &e), 0);
    EXPECT_TRUE(same(back, {6212, 0, 592000})) << show(back);
    ASSERT_EQ(KL_Time_t2t_ref_to_tai(&t.id, 2, &back, &tai, &e), 0);
    EXPECT_TRUE(same(tai, tai_at_row)) << show(tai);

    // TAI needs no time id; the others do.
    kl_time_id none{nullptr};
    ASSERT_EQ(KL_Time_t2t_ref_to_tai(&none, 0, &gps, &tai, &e), 0);
    EXPECT_TRUE(same(tai, gps));
    EXPECT_EQ(e.count, 0);
    EXPECT_EQ(KL_Time_t2t_ref_to_tai(&none, 1, &gps, &tai, &e), -1);
    EXPECT_EQ(e.codes[0], 0);
    EXPECT_EQ(KL_Time_t2t_ref_from_tai(&none, 1, &gps, &tai, &e), -1);
    EXPECT_EQ(e.codes[0], 0);

    // Outside the table: the warning, and the converted record all the same.
    const kl_time_std later{7000, 0, 0};
    EXPECT_EQ(KL_Time_t2t_ref_to_tai(&t.id, 1, &later, &tai, &e), 1);
    EXPECT_EQ(e.codes[0], 1);
    EXPECT_TRUE(same(tai, {7000, 37, 0}));
    EXPECT_EQ(KL_Time_t2t_ref_from_tai(&t.id, 1, &tai, &back, &e), 1);
    EXPECT_TRUE(same(back, later));
}

TEST(TimeChain, LeapSecondsFarFrom2000) {
    // Far from day 0 a day count carries less than a microsecond: the last
    // microsecond before a leap instant lies within the table tolerance of it.
    // Each change of reference must still keep the three readings around the
    // leap apart, both ways. Instants at 00:00 UTC of the first day of a quarter.
    struct Leap {
        const char *date;
        long day;
        double before; /* TAI-UTC before the leap, s */
    } leaps[] = {
        {"1972-07-01", -10045, 10.0}, {"1980-01-01", -7305, 18.0}, {"1997-07-01", -914, 30.0},
        {"2017-01-01", 6210, 36.0},   {"2040-04-01", 14701, 40.0}, {"2054-07-01", 19905, 45.0},
        {"2077-01-01", 28125, 50.0},  {"2099-10-01", 36433, 60.0},
    };
    for (const Leap &l : leaps) {
        std::vector<kt::Row> rows;
        for (long d = l.day - 5; d <= l.day + 5; ++d)
            rows.push_back({static_cast<double>(d), d >= l.day ? l.before + 1.0 : l.before, 0.2});
        Mirror m(rows, 1, static_cast<double>(l.day));
        TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
        const long b = static_cast<long>(l.before);
        struct Case {
            kl_time_std utc, tai;
        } cases[] = {
            {{l.day - 1, 86399, 999998}, {l.day, b - 1, 999998}},
            {{l.day - 1, 86399, 999999}, {l.day, b - 1, 999999}}, // 23:59:59.999999
            {{l.day - 1, 86400, 0}, {l.day, b, 0}},               // 23:59:60
            {{l.day - 1, 86400, 999999}, {l.day, b, 999999}},
            {{l.day, 0, 0}, {l.day, b + 1, 0}}, // 00:00:00
        };
        for (const Case &c : cases) {
            kl_err_struct e;
            kl_time_std tai{}, back{};
            ASSERT_EQ(KL_Time_t2t_ref_to_tai(&t.id, 1, &c.utc, &tai, &e), 0) << l.date;
            EXPECT_TRUE(same(tai, c.tai)) << l.date << ": " << show(c.utc) << " -> " << show(tai);
            ASSERT_EQ(KL_Time_t2t_ref_from_tai(&t.id, 1, &c.tai, &back, &e), 0) << l.date;
            EXPECT_TRUE(same(back, c.utc)) << l.date << ": " << show(c.tai) << " <- " << show(back);
        }
    }
}

TEST(TimeChain, OffsetsReadAsDoublesAreRounded) {
    // A table whose TAI-UTC came out of arithmetic one ulp short of 37 s still
    // moves UTC by 37 s, never 36.
    std::vector<kt::Row> rows = kt::leap_2016_rows();
    Mirror m(rows, 1, kLeap2016);
    for (kl_time_correlation &c : m.corr)
        if (c.tai_utc == 37.0) c.tai_utc = 36.999999999999996;
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    kl_err_struct e;
    kl_time_std utc{6212, 0, 0}, tai{}, back{};
    ASSERT_EQ(KL_Time_t2t_ref_to_tai(&t.id, 1, &utc, &tai, &e), 0);
    EXPECT_TRUE(same(tai, {6212, 37, 0})) << show(tai);
    ASSERT_EQ(KL_Time_t2t_ref_from_tai(&t.id, 1, &tai, &back, &e), 0);
    EXPECT_TRUE(same(back, utc)) << show(back);
    EXPECT_NEAR((t.rec()->leap_tai - kLeap2016) * 86400.0, 36.0, 1e-6);
}

TEST(TimeChain, NoFalseLeapSecondAtDayZero) {
    // The leap second at the end of 1998 (TAI-UTC 31 s to 32 s at 1999-01-01,
    // day -365) in a table that runs on past 2000-01-01: the TAI instant of the
    // leap comes from the table, so 2000-01-01 00:00:32 TAI is plain midnight UTC.
    std::vector<kt::Row> rows;
    for (long d = -372; d <= 10; ++d)
        rows.push_back({static_cast<double>(d), d >= -365 ? 32.0 : 31.0, 0.3});
    Mirror m(rows, 1, -365.0);
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    kl_err_struct e;
    struct Case {
        kl_time_std tai, utc;
    } cases[] = {
        {{0, 32, 0}, {0, 0, 0}},
        {{0, 32, 500000}, {0, 0, 500000}},
        {{-365, 31, 0}, {-366, 86400, 0}}, // the real leap second: 1998-12-31 23:59:60
        {{-365, 32, 0}, {-365, 0, 0}},
    };
    for (const Case &c : cases) {
        kl_time_std utc{};
        ASSERT_EQ(KL_Time_t2t_ref_from_tai(&t.id, 1, &c.tai, &utc, &e), 0);
        EXPECT_TRUE(same(utc, c.utc)) << show(c.tai) << " -> " << show(utc);
    }
}

} // namespace
