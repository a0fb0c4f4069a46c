// The public time conversions: one table of cases on a time id around the
// 2016-12-31 leap second, the run twins, the internal wrapper and the placement
// of leap seconds. Expected instants follow the IERS rule (TAI-UTC 36 s until
// 2016-12-31 23:59:60 UTC, 37 s from 2017-01-01 00:00:00 UTC), the same values
// ERFA's eraUtctai / eraD2dtf give.
#include "kelvo_lib.h"
#include "kl_run.h"
#include "kl_time.h"
#include "kl_time_conv.h"
#include "time_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);
constexpr unsigned long kWarn = 1UL << 30;
constexpr double kUsec = 1.0 / 86400e6;

struct Leap2016 : ::testing::Test {
    kt::Mirror mirror{kt::leap_2016_rows(), +1, kt::kLeap2016};
    kt::TimeId time{KL_TIME_MODEL_BULLETIN_B, &mirror.data};
    kl_time_id none{nullptr};
};

/* Expected outcome of one call: status, the codes in the vector (bit
 * positions, flags aside), and a check of the output. */
struct Outcome {
    long status;
    std::vector<long> bits;
};

std::vector<long> bits_of(long index, long *ierr) {
    long n = 0, codes[KL_MAX_COD];
    EXPECT_EQ(kl_get_code(&index, ierr, &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

TEST_F(Leap2016, ProcessingToProcessing) {
    struct Case {
        const char *what;
        bool with_time_id;
        long in_ref, out_ref;
        double in, out;
        Outcome expect;
    } cases[] = {
        {"UTC to UTC needs no correlation, rounds to the microsecond",
         false,
         1,
         1,
         6205.0 + 0.6 * kUsec,
         6205.0 + kUsec,
         {0, {}}},
        {"UTC to TAI adds TAI-UTC", true, 1, 0, 6205.25, 6205.25 + 36.0 / 86400.0, {0, {}}},
        {"TAI to UTC after the leap takes 37 s",
         true,
         0,
         1,
         6211.0 + 37.0 / 86400.0,
         6211.0,
         {0, {}}},
        {"TAI inside the inserted second repeats UTC's last second",
         true,
         0,
         1,
         6210.0 + 36.5 / 86400.0,
         6209.0 + 86399.5 / 86400.0,
         {0, {}}},
        {"different references need an initialised time id", false, 1, 0, 6200.0, 0.0, {-1, {5}}},
        {"wrong input reference", true, 7, 0, 6200.0, 0.0, {-1, {1}}},
        {"wrong output reference", true, 0, -1, 6200.0, 0.0, {-1, {3}}},
        {"days out of the accepted range", true, 0, 1, 40000.0, 0.0, {-1, {4}}},
        {"a day count that is not a number", true, 0, 1, std::nan(""), 0.0, {-1, {4}}},
    };
    for (const Case &c : cases) {
        long fmt = 0, ir = c.in_ref, orf = c.out_ref, ierr[1] = {-1};
        double in = c.in, out = 0.0;
        long st = kl_time_processing_to_processing(c.with_time_id ? &time.id : &none, &fmt, &ir,
                                                   &in, &fmt, &orf, &out, ierr);
        EXPECT_EQ(st, c.expect.status) << c.what;
        EXPECT_EQ(bits_of(KL_TIME_PROCESSING_TO_PROCESSING_ID, ierr), c.expect.bits) << c.what;
        if (st >= 0) {
            // A tenth of a microsecond: the spacing of doubles near day 6205 is
            // 0.08 us, and the rounding to the microsecond is what is tested.
            EXPECT_NEAR(out, c.out, 0.1 * kUsec) << c.what;
        }
    }
    long fmt = 9, ref = 0, ierr[1];
    double in = 0.0, out = 0.0;
    EXPECT_EQ(kl_time_processing_to_processing(&time.id, &fmt, &ref, &in, &ref, &ref, &out, ierr),
              -1);
    EXPECT_EQ(static_cast<unsigned long>(ierr[0]), kTop | 1UL); // code 0, error flag
}

// UTC to TAI in processing format takes a short way for times inside the table
// and away from the leap second; it must give what the chain of internal steps
// gives, to the bit, for times all over the table, at rows, at whole seconds
// and next to the leap second (where the chain itself is taken).
TEST_F(Leap2016, UtcToTaiEqualsTheChainToTheBit) {
    std::vector<double> times;
    for (int k = 0; k <= 2000; ++k)
        times.push_back(6203.0 + 13.0 * k / 2000.0 + 0.37 * kUsec * (k % 7));
    for (double d = 6203.0; d <= 6216.0; d += 1.0)
        for (double off : {-1e-11, 0.0, 1e-11, 0.5 * kUsec, -0.5 * kUsec})
            times.push_back(d + off);
    for (double sec = 86395.0; sec <= 86405.0; sec += 0.25)
        times.push_back(6209.0 + sec / 86400.0);
    long fmt = 0, utc = 1, tai = 0, ierr[1];
    for (double x : times) {
        double quick = 0.0;
        const long st =
            kl_time_processing_to_processing(&time.id, &fmt, &utc, &x, &fmt, &tai, &quick, ierr);
        kl_err_struct e;
        kl_time_std s{}, t{};
        double chain = 0.0;
        ASSERT_EQ(KL_Time_p2t_format_to_std(&time.id, 1, &x, &s, &e), 0);
        const long chain_st = KL_Time_t2t_ref_to_tai(&time.id, 1, &s, &t, &e);
        KL_Time_t2p_format_from_std(&t, &chain);
        EXPECT_EQ(st, chain_st) << std::to_string(x);
        EXPECT_EQ(std::memcmp(&quick, &chain, sizeof quick), 0)
            << std::to_string(x) << ": " << quick << " against " << chain;
    }
}

TEST_F(Leap2016, LeapSecondThroughEveryFormat) {
    long tfmt = 0, pfmt = 0, utc = 1, tai = 0, afmt = 13, ierr[2];

    // Transport UTC day 6209 second 86400 (the inserted second) is TAI day 6210 second 36.
    long in[4] = {6209, 86400, 0, 0}, out[4] = {0, 0, 0, 0};
    ASSERT_EQ(kl_time_transport_to_transport(&time.id, &tfmt, &utc, in, &tfmt, &tai, out, ierr), 0);
    EXPECT_EQ(out[0], 6210);
    EXPECT_EQ(out[1], 36);

    // Round trips of 23:59:59, 23:59:60 and 00:00:00 UTC through TAI as text.
    struct Row {
        const char *utc, *tai;
    } rows[] = {
        {"2016-12-31_23:59:59.000000", "2017-01-01_00:00:35.000000"},
        {"2016-12-31_23:59:60.000000", "2017-01-01_00:00:36.000000"},
        {"2016-12-31_23:59:60.500000", "2017-01-01_00:00:36.500000"},
        {"2017-01-01_00:00:00.000000", "2017-01-01_00:00:37.000000"},
    };
    for (const Row &r : rows) {
        char text[64], back[64];
        std::string u = r.utc;
        ASSERT_EQ(kl_time_ascii_to_ascii(&time.id, &afmt, &utc, &u[0], &afmt, &tai, text, ierr), 0)
            << r.utc;
        EXPECT_STREQ(text, r.tai);
        ASSERT_EQ(kl_time_ascii_to_ascii(&time.id, &afmt, &tai, text, &afmt, &utc, back, ierr), 0)
            << r.tai;
        EXPECT_STREQ(back, r.utc);
    }

    // A UTC day count inside the inserted second repeats the day's last second,
    // whether the time comes from TAI or is already UTC (no change of reference).
    const double repeated = 6209.0 + 86399.5 / 86400.0;
    struct Utc {
        const char *what;
        long in_ref;
        long transport[4];
        const char *text;
    } utc_cases[] = {
        {"TAI transport", tai, {6210, 36, 500000, 0}, "TAI=2017-01-01_00:00:36.500000"},
        {"UTC transport", utc, {6209, 86400, 500000, 0}, "UTC=2016-12-31_23:59:60.500000"},
    };
    for (Utc &c : utc_cases) {
        long ref = c.in_ref, a14 = 14;
        double day_count = 0.0;
        std::string text = c.text;
        ASSERT_EQ(kl_time_transport_to_processing(&time.id, &tfmt, &ref, c.transport, &pfmt, &utc,
                                                  &day_count, ierr),
                  0)
            << c.what;
        EXPECT_NEAR(day_count, repeated, 0.1 * kUsec) << c.what;
        ASSERT_EQ(kl_time_ascii_to_processing(&time.id, &a14, &ref, &text[0], &pfmt, &utc,
                                              &day_count, ierr),
                  0)
            << c.what;
        EXPECT_NEAR(day_count, repeated, 0.1 * kUsec) << c.what;
    }

    // Processing TAI to ASCII UTC shows the inserted second.
    double p = 6210.0 + 36.25 / 86400.0;
    char text[64];
    ASSERT_EQ(kl_time_processing_to_ascii(&time.id, &pfmt, &tai, &p, &afmt, &utc, text, ierr), 0);
    EXPECT_STREQ(text, "2016-12-31_23:59:60.250000");
}

TEST_F(Leap2016, GpsTransportStartsAt1980) {
    long pfmt = 0, gps = 3, week = 42, days = 0, ierr[1], out[4];
    double before = -7300.5, at = -7300.0;
    EXPECT_EQ(
        kl_time_processing_to_transport(&time.id, &pfmt, &gps, &before, &week, &gps, out, ierr),
        -1);
    EXPECT_EQ(bits_of(KL_TIME_PROCESSING_TO_TRANSPORT_ID, ierr), std::vector<long>{11});
    ASSERT_EQ(kl_time_processing_to_transport(&time.id, &pfmt, &gps, &at, &week, &gps, out, ierr),
              0);
    EXPECT_EQ(out[0], 0); // week 0, second 0
    EXPECT_EQ(out[1], 0);

    long in[4] = {-7301, 0, 1, 0};
    EXPECT_EQ(kl_time_transport_to_transport(&time.id, &days, &gps, in, &week, &gps, out, ierr),
              -1);
    EXPECT_EQ(bits_of(KL_TIME_TRANSPORT_TO_TRANSPORT_ID, ierr), std::vector<long>{16});
}

TEST_F(Leap2016, AsciiPrefixesAndMissionLimits) {
    long a12 = 12, a11 = 11, a41 = 41, from_prefix = -1, tai = 0, utc = 1, pfmt = 0, ierr[2];
    double out = 0.0;
    char utc_text[] = "UTC=2016-12-26_00:00:00";
    ASSERT_EQ(kl_time_ascii_to_processing(&time.id, &a12, &from_prefix, utc_text, &pfmt, &tai, &out,
                                          ierr),
              0);
    EXPECT_NEAR(out, 6204.0 + 36.0 / 86400.0, 0.5 * kUsec);

    // The prefix is read as the input check reads it: blanks before it are
    // skipped, and a prefix naming the output reference needs no time id.
    char blank_utc[] = "  UTC=2016-12-26_00:00:00";
    ASSERT_EQ(kl_time_ascii_to_processing(&time.id, &a12, &from_prefix, blank_utc, &pfmt, &tai,
                                          &out, ierr),
              0);
    EXPECT_NEAR(out, 6204.0 + 36.0 / 86400.0, 0.5 * kUsec);
    char blank_tai[] = " TAI=2016-12-26_00:00:00";
    ASSERT_EQ(
        kl_time_ascii_to_processing(&none, &a12, &from_prefix, blank_tai, &pfmt, &tai, &out, ierr),
        0);
    EXPECT_NEAR(out, 6204.0, 0.5 * kUsec);

    char other[] = "XYZ=2016-12-26_00:00:00";
    EXPECT_EQ(
        kl_time_ascii_to_processing(&time.id, &a12, &from_prefix, other, &pfmt, &tai, &out, ierr),
        -1);
    EXPECT_EQ(bits_of(KL_TIME_ASCII_TO_PROCESSING_ID, ierr), std::vector<long>{14});

    // Beginning and end of mission need no correlation data.
    char text[64], bom[] = "0000-00-00_00:00:00", eom[] = "9999-12-31_23:59:59";
    EXPECT_EQ(kl_time_ascii_to_ascii(&none, &a11, &tai, bom, &a41, &utc, text, ierr), 0);
    EXPECT_STREQ(text, "0000-00-00T00:00:00");
    EXPECT_EQ(ierr[0], 0);
    EXPECT_EQ(kl_time_ascii_to_ascii(&none, &a11, &tai, eom, &a41, &utc, text, ierr), 1);
    EXPECT_STREQ(text, "9999-12-31T23:59:59");
    EXPECT_EQ(ierr[0], 0);
    EXPECT_EQ(static_cast<unsigned long>(ierr[1]), kWarn | (1UL << 1)); // code 28 at bit 33
}

TEST_F(Leap2016, InputErrorsOfTheTextFormats) {
    long a11 = 11, tai = 0, utc = 1, pfmt = 0, bad_fmt = 99, ierr[2];
    double out;
    char text[64];
    struct Case {
        const char *what;
        long *fmt;
        const char *in;
        std::vector<long> bits; // kl_time_ascii_to_processing codes
    } cases[] = {
        {"unknown format", &bad_fmt, "2016-12-25_00:00:00", {0}},
        {"text not in its format", &a11, "2016/12/25 00:00:00", {2}},
        {"month 13", &a11, "2016-13-25_00:00:00", {7}},
    };
    for (const Case &c : cases) {
        std::string in = c.in;
        EXPECT_EQ(
            kl_time_ascii_to_processing(&time.id, c.fmt, &utc, &in[0], &pfmt, &tai, &out, ierr), -1)
            << c.what;
        EXPECT_EQ(bits_of(KL_TIME_ASCII_TO_PROCESSING_ID, ierr), c.bits) << c.what;
    }
    // The two-word function keeps its codes in the first word for these.
    std::string in = "2016-13-25_00:00:00";
    EXPECT_EQ(kl_time_ascii_to_ascii(&time.id, &a11, &utc, &in[0], &a11, &tai, text, ierr), -1);
    EXPECT_EQ(bits_of(KL_TIME_ASCII_TO_ASCII_ID, ierr), std::vector<long>{7});
    EXPECT_EQ(ierr[1], 0);
}

TEST_F(Leap2016, RunTwinsUseTheRunsTimeId) {
    long sat = 200, run = -1, ierr[1];
    kl_model_id no_model{nullptr};
    ASSERT_EQ(kl_run_init(&sat, &time.id, &no_model, &run, ierr), 0);
    long fmt = 0, utc = 1, tai = 0;
    double in = 6205.25, out = 0.0;
    EXPECT_EQ(kl_time_processing_to_processing_run(&run, &fmt, &utc, &in, &fmt, &tai, &out, ierr),
              0);
    EXPECT_NEAR(out, 6205.25 + 36.0 / 86400.0, 0.5 * kUsec);

    for (long bad : {20L, 19L, -1L}) {
        long vec[1] = {12345};
        EXPECT_EQ(
            kl_time_processing_to_processing_run(&bad, &fmt, &utc, &in, &fmt, &tai, &out, vec), -1);
        EXPECT_EQ(vec[0], 12345) << bad; // untouched
    }
    KL_Run_close(&run);
}

TEST_F(Leap2016, TimeInReference) {
    kl_err_struct e;
    double out = -1.0;
    EXPECT_EQ(KL_Get_time_in_ref(&none, 2, 2, 123.456, &out, &e), 0);
    EXPECT_EQ(out, 123.456);
    EXPECT_EQ(KL_Get_time_in_ref(&time.id, 1, 0, 6205.0, &out, &e), 0);
    EXPECT_NEAR(out, 6205.0 + 36.0 / 86400.0, 0.5 * kUsec);
    out = -1.0;
    EXPECT_EQ(KL_Get_time_in_ref(&none, 1, 0, 6200.0, &out, &e), -1);
    EXPECT_EQ(out, -1.0); // left as it was
    int32_t found = 0;
    KL_Check_Err(100, 0, &e, &found);
    EXPECT_EQ(found, 1);
}

TEST(LeapSecondPlacement, FirstDayOfTheQuarter) {
    // Processing times of 2016 and 2017 dates (days since 2000-01-01).
    struct Case {
        double time, leap;
    } cases[] = {
        {6209.0 + 86399.0 / 86400.0, 6118.0}, // 2016-12-31 23:59:59 -> 2016-10-01
        {6210.0, 6210.0},                     // 2017-01-01 00:00:00 -> itself
        {6344.5, 6300.0},                     // 2017-05-15 12:00 -> 2017-04-01
        {6391.0, 6391.0},                     // 2017-07-01 -> itself
        {6484.0, 6483.0},                     // 2017-10-02 -> 2017-10-01
    };
    for (const Case &c : cases) {
        long ref = 1;
        double t = c.time, leap = 0.0;
        kl_err_struct e;
        EXPECT_EQ(KL_Leap_second_utc_time(&ref, &t, &leap, &e), 0) << c.time;
        EXPECT_DOUBLE_EQ(leap, c.leap) << c.time;
    }
    long ref = 4;
    double t = 0.0, leap = 0.0;
    kl_err_struct e;
    EXPECT_EQ(KL_Leap_second_utc_time(&ref, &t, &leap, &e), -1);
    int32_t found = 0;
    KL_Check_Err(77, 0, &e, &found);
    EXPECT_EQ(found, 1);
}

} // namespace
