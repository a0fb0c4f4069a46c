// Time addition and difference, on-board times of the four satellite layouts,
// the leap-second texts, the current time and the frame engine's scale codes.
#include "kelvo_lib.h"
#include "kl_run.h"
#include "kl_time_init.h"
#include "time_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Unpacks the codes that a call left in ierr for the function id index and returns them as a
// vector, so a test compares the whole list: an extra code fails it just as a wrong one does.
// index is taken by value because kl_get_code wants its address.
std::vector<long> codes_of(long index, long *ierr) {
    long n = 0, codes[KL_MAX_COD];
    EXPECT_EQ(kl_get_code(&index, ierr, &n, codes), 0);
    return std::vector<long>(codes, codes + n);
}

TEST(TimeArith, AddWritesTheOutputBeforeItsRangeTest) {
    long fmt = 0, ref = KL_REF_UTC, ierr[1];
    double t = 36524.0, d = 1.0, out = 0.0;
    // The start time 36524.0 passes the input check but the sum 36525.0 does not, so the call
    // fails with code 3 while out already holds the sum. Callers must go by the status, not by a
    // changed output.
    EXPECT_EQ(kl_time_add(&fmt, &ref, &t, &d, &out, ierr), -1);
    EXPECT_EQ(out, 36525.0);
    EXPECT_EQ(codes_of(KL_TIME_ADD_ID, ierr), std::vector<long>{3});
    t = 100.25;
    d = -0.5;
    EXPECT_EQ(kl_time_add(&fmt, &ref, &t, &d, &out, ierr), 0);
    EXPECT_EQ(out, 99.75);
    // Each row spoils one argument: the format, the reference, a time one day below the first
    // accepted day -18262, and NaN. NaN compares false with both limits, so a check that only asks
    // "below or above" would let it through.
    struct Case {
        long fmt, ref;
        double t;
        long code;
    } bad[] = {{1, 0, 0.0, 0}, {0, 4, 0.0, 1}, {0, 0, -18263.0, 2}, {0, 0, NAN, 2}};
    for (const Case &k : bad) {
        double tt = k.t;
        EXPECT_EQ(kl_time_add(const_cast<long *>(&k.fmt), const_cast<long *>(&k.ref), &tt, &d, &out,
                              ierr),
                  -1);
        EXPECT_EQ(codes_of(KL_TIME_ADD_ID, ierr), std::vector<long>{k.code});
    }
}

TEST(TimeArith, DiffChecksBothTimes) {
    long fmt = 0, ref = KL_REF_TAI, ierr[1];
    double a = 10.0, b = 36524.5, out = 7.0;
    // Code 3 names the second time and code 2 the first: the same bad value 36524.5 is passed as b
    // here and in first place after the swap below.
    EXPECT_EQ(kl_time_diff(&fmt, &ref, &a, &b, &out, ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_DIFF_ID, ierr), std::vector<long>{3});
    EXPECT_EQ(out, 7.0) << "output left unwritten";
    EXPECT_EQ(kl_time_diff(&fmt, &ref, &b, &a, &out, ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_DIFF_ID, ierr), std::vector<long>{2});
    b = -5.5;
    EXPECT_EQ(kl_time_diff(&fmt, &ref, &a, &b, &out, ierr), 0);
    EXPECT_EQ(out, 15.5);
}

constexpr double kTwo32 = 4294967296.0;

TEST(Obt, Satellite21CounterWrapsAtHalfACycle) {
    long sat = 21, fmt = 0, ierr[1];
    // 3906250 ps (2^-8 ms) per coarse count: the counter wraps every 16777.216 s.
    const double count = 3.90625e-6;
    kl_obt_ref_21 ref{21, 100.0, 0xFFFFFFFFu, 0, 3906250u};
    kl_obt_21 obt{21, 0, 0}; // 2^32 - 1 counts behind the reference: one count ahead
    double t = 0.0;
    ASSERT_EQ(kl_time_obt_to_time(&sat, &fmt, &ref, &obt, &t, ierr), 0);
    // The tolerance of 2e-7 s is about a twentieth of a count, so a result that is one count off,
    // or has the wrong sign, fails.
    EXPECT_NEAR((t - 100.0) * 86400.0, count, 2e-7);
    obt.coarse = 0xFFFFFFFEu; // one count behind
    ASSERT_EQ(kl_time_obt_to_time(&sat, &fmt, &ref, &obt, &t, ierr), 0);
    EXPECT_NEAR((t - 100.0) * 86400.0, -count, 2e-7);

    // Times within half a counter cycle of the reference, whose readings lie on
    // both sides of the wrap, return within the resolution of a double day count.
    for (double dt : {-0.09, -0.01, 0.0, 1e-5, 0.05, 0.0969}) {
        // Half a cycle is 8388.608 s, or about 0.09709 day. The largest step, 0.0969 day, stays
        // just inside it; beyond that the signed count difference would wrap and the time would
        // come back a whole cycle off.
        double in = 100.0 + dt, back = 0.0;
        kl_obt_21 o{0, 0, 0};
        ASSERT_EQ(kl_time_time_to_obt(&sat, &fmt, &ref, &in, &o, ierr), 0) << dt;
        EXPECT_EQ(o.sat_id, 21);
        ASSERT_EQ(kl_time_obt_to_time(&sat, &fmt, &ref, &o, &back, ierr), 0) << dt;
        // 2e-6 s is slightly more than half a coarse count (1.953125e-6 s), so a reading wrong by
        // a whole count is caught.
        EXPECT_NEAR((back - in) * 86400.0, 0.0, 2e-6) << dt;
    }
    // A reading far from the reference (more than 2^31 counts of the period)
    // still converts: fmod, not a loop, takes it back into the counter.
    ref.period = 1;
    // 35900 days after the reference at 1 ps a count is about 3.1e21 counts, more than a 64-bit
    // integer holds, so the reduction has to happen in floating point before any cast.
    double far = 36000.0;
    kl_obt_21 o{0, 0, 0};
    ASSERT_EQ(kl_time_time_to_obt(&sat, &fmt, &ref, &far, &o, ierr), 0);
    EXPECT_LT(static_cast<double>(o.coarse), kTwo32);
}

TEST(Obt, Satellite51CountsFromTheGpsOrigin) {
    long sat = 51, fmt = 0, ierr[1];
    kl_obt_ref_51 ref{51, 0};
    kl_obt_sec obt{51, 0, 0};
    double t = 1.0;
    ASSERT_EQ(kl_time_obt_to_time(&sat, &fmt, &ref, &obt, &t, ierr), 0);
    // Day -7300 is 1980-01-06, the start of GPS week 0, counted from 2000-01-01. With a zero
    // offset and a zero reading nothing else may enter the result.
    EXPECT_EQ(t, -7300.0);
    obt = {0, 7, 7};
    ASSERT_EQ(kl_time_time_to_obt(&sat, &fmt, &ref, &t, &obt, ierr), 0);
    EXPECT_EQ(obt.sat_id, 51);
    EXPECT_EQ(obt.sec, 0u);
    EXPECT_EQ(obt.parts, 0u);
    // Half a part up rounds into the next whole second instead of 65536 parts.
    double almost = -7300.0 + (5.0 - 0.4 / 65536.0) / 86400.0;
    // In parts the time is 5 * 65536 - 0.4 = 327679.6, which rounds to 327680. The carry must
    // reach sec, giving 5 and 0.
    ASSERT_EQ(kl_time_time_to_obt(&sat, &fmt, &ref, &almost, &obt, ierr), 0);
    EXPECT_EQ(obt.sec, 5u);
    EXPECT_EQ(obt.parts, 0u);
    // Before the clock's origin there is no unsigned reading.
    double before = -7300.5;
    obt = {0, 7, 7};
    EXPECT_EQ(kl_time_time_to_obt(&sat, &fmt, &ref, &before, &obt, ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_TIME_TO_OBT_ID, ierr), std::vector<long>{3});
    EXPECT_EQ(obt.sec, 7u) << "nothing stored";
}

TEST(Obt, Satellites61And71RoundTrip) {
    long fmt = 0, ierr[1];
    long s61 = 61, s71 = 71;
    // The reference time is 536000000 + 32768/65536 = 536000000.5 s, about day 6203.7. Day 6000
    // lies before it and gives a negative OBT, which this layout can hold because its reading is a
    // double.
    kl_obt_ref_61 r61{61, 536000000u, 32768u, 1000u, 0u, 0.5, 12.0};
    // Week 1800 plus 345600 s is day 1800 * 7 + 4 - 7300 = 5304. It precedes all the times in the
    // loop, as the unsigned seconds of this reading require.
    kl_obt_ref_71 r71{71, 18, 5000u, 16384u, 1800u, 345600u, 0u};
    for (double t : {6000.0, 6205.123456, 7000.75}) {
        kl_obt_61 o61{0, 0.0};
        kl_obt_sec o71{0, 0, 0};
        double b61 = 0.0, b71 = 0.0;
        ASSERT_EQ(kl_time_time_to_obt(&s61, &fmt, &r61, &t, &o61, ierr), 0);
        ASSERT_EQ(kl_time_obt_to_time(&s61, &fmt, &r61, &o61, &b61, ierr), 0);
        EXPECT_NEAR((b61 - t) * 86400.0, 0.0, 1e-5);
        ASSERT_EQ(kl_time_time_to_obt(&s71, &fmt, &r71, &t, &o71, ierr), 0) << t;
        ASSERT_EQ(kl_time_obt_to_time(&s71, &fmt, &r71, &o71, &b71, ierr), 0);
        EXPECT_NEAR((b71 - t) * 86400.0, 0.0, 1.0 / 65536.0);
    }
    // 61: OBT = (t - e - offset) / gradient + f, by hand at the reference time.
    double at_ref = (536000000.5 + 12.0) / 86400.0;
    kl_obt_61 o{0, 0.0};
    ASSERT_EQ(kl_time_time_to_obt(&s61, &fmt, &r61, &at_ref, &o, ierr), 0);
    // At this time the numerator is zero, so the gradient drops out and the reference OBT of 1000
    // is left.
    EXPECT_NEAR(o.obt, 1000.0, 1e-4);

    // 71 by hand: week 1, second 43200 of the week, offset 18 s, reference OBT
    // 5000 s: that OBT is 1980-01-13 12:00:00 GPS less the offset, day -7292.5.
    kl_obt_ref_71 hand{71, 18, 5000u, 0u, 1u, 43200u, 0u};
    kl_obt_sec at{71, 5000u, 32768u}; // half a second later
    double t71 = 0.0;
    ASSERT_EQ(kl_time_obt_to_time(&s71, &fmt, &hand, &at, &t71, ierr), 0);
    EXPECT_NEAR((t71 - (-7292.5)) * 86400.0, 0.5 - 18.0, 1e-6);
    // 61 by hand: two OBT units after the reference at 0.5 s a unit.
    kl_obt_61 two{61, 1002.0};
    double t61 = 0.0;
    ASSERT_EQ(kl_time_obt_to_time(&s61, &fmt, &r61, &two, &t61, ierr), 0);
    EXPECT_NEAR(t61 * 86400.0, 536000000.5 + 12.0 + 1.0, 1e-5);
}

TEST(Obt, Refusals) {
    long fmt = 0, ierr[1];
    kl_obt_ref_61 r61{61, 0, 0, 0, 0, 1.0, 0.0};
    kl_obt_61 o61{61, 0.0};
    kl_obt_ref_21 r21{21, 100.0, 0, 0, 0};
    kl_obt_21 o21{21, 0, 0};
    kl_obt_ref_51 r51{51, 0};
    kl_obt_sec o51{51, 0, 0};
    double t = 100.0;
    // The records are passed as void pointers because their layout depends on the satellite. The
    // same fault can carry a different code in each direction, hence two expected codes a row.
    struct Case {
        const char *what;
        long sat;
        void *ref;
        void *obt;
        long to_time_code, to_obt_code; // -1: that direction succeeds
    } cases[] = {
        {"sat id not in the catalogue", 13, &r61, &o61, 0, 0},
        {"catalogue satellite without OBT", 11, &r61, &o61, 4, 5},
        {"reference record of another satellite", 61, &r21, &o61, 2, 2},
        {"OBT record of another satellite", 61, &r61, &o21, 2, -1},
        {"clock period 0", 21, &r21, &o21, 6, 7},
    };
    for (const Case &k : cases) {
        long sat = k.sat;
        double out = 0.0;
        long st = kl_time_obt_to_time(&sat, &fmt, k.ref, k.obt, &out, ierr);
        if (k.to_time_code < 0) {
            // A status above 0 is a warning and not a failure, so success is tested as not
            // negative.
            EXPECT_GE(st, 0) << k.what;
        } else {
            EXPECT_EQ(st, -1) << k.what;
            EXPECT_EQ(codes_of(KL_TIME_OBT_TO_TIME_ID, ierr), std::vector<long>{k.to_time_code})
                << k.what;
        }
        // In this direction the OBT record is output, so the call gets a blank buffer instead of
        // k.obt. That is why the row with a foreign OBT record expects success here.
        unsigned char scratch[64] = {0};
        st = kl_time_time_to_obt(&sat, &fmt, k.ref, &t, scratch, ierr);
        if (k.to_obt_code < 0) {
            EXPECT_GE(st, 0) << k.what;
        } else {
            EXPECT_EQ(st, -1) << k.what;
            EXPECT_EQ(codes_of(KL_TIME_TIME_TO_OBT_ID, ierr), std::vector<long>{k.to_obt_code})
                << k.what;
        }
    }
    // A zero gradient has no inverse and no meaning forward either.
    r61.gradient = 0.0;
    long sat = 61;
    double out = 0.0;
    EXPECT_EQ(kl_time_obt_to_time(&sat, &fmt, &r61, &o61, &out, ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_OBT_TO_TIME_ID, ierr), std::vector<long>{6});
    EXPECT_EQ(kl_time_time_to_obt(&sat, &fmt, &r61, &t, &o61, ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_TIME_TO_OBT_ID, ierr), std::vector<long>{7});
    // An OBT far past the 51 reference gives a time beyond 2099: written, code 7.
    sat = 51;
    // 4294967295 s is about 49710 days; from day -7300 that reaches day 42410 even without the
    // offset, well past 36524.
    o51.sec = 0xFFFFFFFFu;
    r51.offset = -2000000000L;
    EXPECT_EQ(kl_time_obt_to_time(&sat, &fmt, &r51, &o51, &out, ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_OBT_TO_TIME_ID, ierr), std::vector<long>{7});
    EXPECT_GT(out, 36524.0);
}

TEST(Obt, RunTwinsNeedAnInitialisedRun) {
    // This test initialises no run. The value 12345 is a mark: after such a refusal ierr holds no
    // codes to unpack, and only the status tells of the failure.
    long run = 20, fmt = 0, ierr[1] = {12345};
    kl_obt_ref_51 r{51, 0};
    kl_obt_sec o{51, 0, 0};
    double t = 0.0;
    EXPECT_EQ(kl_time_obt_to_time_run(&run, &fmt, &r, &o, &t, ierr), -1);
    EXPECT_EQ(kl_time_time_to_obt_run(&run, &fmt, &r, &t, &o, ierr), -1);
    long sign = 5;
    char a[32], b[32];
    EXPECT_EQ(kl_time_get_leap_second_info_run(&run, &fmt, &sign, a, b, ierr), -1);
    EXPECT_EQ(ierr[0], 12345) << "nothing stored";
}

TEST(LeapSecondInfo, TextsOfTheLeapInstant) {
    kt::Mirror mirror{kt::leap_2016_rows(), +1, kt::kLeap2016};
    kt::TimeId time{KL_TIME_MODEL_BULLETIN_B, &mirror.data};
    long fmt = KL_ASCII_DASH_USEC, sign = 0, ierr[1];
    // The longest ASCII layout, a reference prefix with a month name and microseconds, takes 31
    // characters, so 32 bytes hold it with its terminator.
    char before[32], leap[32];
    ASSERT_EQ(kl_time_get_leap_second_info(&time.id, &fmt, &sign, before, leap, ierr), 0);
    EXPECT_EQ(sign, 1);
    EXPECT_STREQ(leap, "2017-01-01_00:00:00.000000");
    EXPECT_STREQ(before, "2016-12-31_23:59:59.000012");

    kt::Mirror plain{kt::leap_2016_rows()};
    plain.corr.resize(4); // no jump
    // The table is described by a pointer and a count, so both are set again after the resize; a
    // stale count would lead readers past the fourth row.
    plain.data.num_rec = 4;
    plain.data.time_corr = plain.corr.data();
    kt::TimeId no_leap{KL_TIME_MODEL_BULLETIN_B, &plain.data};
    ASSERT_EQ(kl_time_get_leap_second_info(&no_leap.id, &fmt, &sign, before, leap, ierr), 0);
    EXPECT_EQ(sign, 0);
    EXPECT_STREQ(before, "");
    EXPECT_STREQ(leap, "");

    kl_time_id none{nullptr};
    sign = 3;
    // A null time id only warns, and sign is reset to 0 just as for a table without a leap. The
    // status and code 3 are what separate the two cases.
    EXPECT_EQ(kl_time_get_leap_second_info(&none, &fmt, &sign, before, leap, ierr), 1);
    EXPECT_EQ(sign, 0);
    EXPECT_EQ(codes_of(KL_TIME_GET_LEAP_SECOND_INFO_ID, ierr), std::vector<long>{3});
    fmt = 99;
    EXPECT_EQ(kl_time_get_leap_second_info(&time.id, &fmt, &sign, before, leap, ierr), -1);
    EXPECT_EQ(codes_of(KL_TIME_GET_LEAP_SECOND_INFO_ID, ierr), std::vector<long>{0});
}

TEST(CurrentTime, SystemClockInUtc) {
    long fmt = KL_ASCII_ISO;
    char text[32] = {0};
    kl_err_struct e;
    // The text has whole seconds, so these two readings bracket it only if the fraction is
    // dropped: 10.7 s written as 11 could exceed the later reading of 10.
    const std::time_t before = std::time(nullptr);
    ASSERT_EQ(kl_time_current_time(&fmt, text, &e), 0);
    const std::time_t after = std::time(nullptr);
    ASSERT_EQ(std::strlen(text), 19u);
    std::tm parts{};
    ASSERT_NE(strptime(text, "%Y-%m-%dT%H:%M:%S", &parts), nullptr);
    // timegm takes the fields as UTC whatever the local time zone; mktime would shift the result
    // by the zone's offset.
    const std::time_t read = timegm(&parts);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);

    fmt = KL_ASCII_PACKED;
    ASSERT_EQ(kl_time_current_time(&fmt, text, &e), 0);
    EXPECT_EQ(std::strlen(text), 15u); // yyyymmdd_hhnnss
    fmt = 7;
    EXPECT_EQ(kl_time_current_time(&fmt, text, &e), -1);
    // This function reports through the error structure instead of a packed ierr, so the code is
    // read from it directly.
    EXPECT_EQ(e.codes[0], 1);
}

TEST(TimeScaleCodes, BothDirections) {
    const long refs[] = {0, 1, 2, 3};
    // Paired with refs by position. The two middle entries are crossed, 1 with 5 and 2 with 4, so
    // adding a constant 3 would be right only for references 0 and 3.
    const long scales[] = {3, 5, 4, 6};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(KL_Time_ref_enum_to_Time_enum(refs[i]), scales[i]);
        EXPECT_EQ(KL_Time_enum_to_Time_ref_enum(scales[i]), refs[i]);
    }
    EXPECT_EQ(KL_Time_ref_enum_to_Time_enum(-1), -1);
    EXPECT_EQ(KL_Time_ref_enum_to_Time_enum(4), -1);
    // Scales 1 and 2 have no counterpart among the references, and -1 cannot be mistaken for a
    // valid one.
    EXPECT_EQ(KL_Time_enum_to_Time_ref_enum(1), -1);
    EXPECT_EQ(KL_Time_enum_to_Time_ref_enum(2), -1);
}

} // namespace
