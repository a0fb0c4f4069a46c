// Offsets TAI-UTC, TAI-UT1 and TAI-GPS from a correlation table: the step at the
// leap second, interpolation, the ends of the table and the Bulletin A formula.
#include "time_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kt::kLeap2016;
using kt::Mirror;
using kt::TimeId;

constexpr double kSec = 1.0 / 86400.0;
constexpr double kUsec = kSec * 1e-6;

struct Deltas {
    long status;
    double tai_utc, tai_ut1, tai_gps;
    long leap;
    kl_err_struct err;
};

Deltas deltas(kl_time_id *id, double t, long ref) {
    Deltas d{};
    d.status = KL_Time_ref_init_file_deltas(id, &t, &ref, &d.tai_utc, &d.tai_ut1, &d.tai_gps,
                                            &d.leap, &d.err);
    return d;
}

bool stored(const kl_err_struct &e, long code) {
    int32_t f = 0;
    KL_Check_Err(75, code, &e, &f);
    return f != 0;
}

TEST(TimeDeltas, StepOfTaiMinusUtcAtTheLeapSecond) {
    Mirror m(kt::leap_2016_rows(), 1, kLeap2016);
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    const double leap_tai = kLeap2016 + 36.0 * kSec;
    struct Case {
        const char *what;
        long ref;
        double time;
        double tai_utc;
        long leap;
    } cases[] = {
        {"UTC 1 us before the leap instant", 1, kLeap2016 - kUsec, 36, 0},
        {"UTC at the leap instant", 1, kLeap2016, 37, 1},
        {"UTC 0.5 s after it", 1, kLeap2016 + 0.5 * kSec, 37, 1},
        {"UTC 1 s after it", 1, kLeap2016 + kSec, 37, 0},
        {"UTC a day before", 1, kLeap2016 - 1.0, 36, 0},
        {"TAI 1 us before the leap instant (00:00:36 TAI)", 0, leap_tai - kUsec, 36, 0},
        {"TAI at the leap instant", 0, leap_tai, 37, 1},
        {"TAI 0.999 s after it", 0, leap_tai + 0.999 * kSec, 37, 1},
        {"TAI 1 s after it", 0, leap_tai + kSec, 37, 0},
        {"GPS at the leap instant (TAI - 19 s)", 3, leap_tai - 19.0 * kSec, 37, 1},
        {"GPS 1 us before it", 3, leap_tai - 19.0 * kSec - kUsec, 36, 0},
        {"GPS 0.5 s after it", 3, leap_tai - 18.5 * kSec, 37, 1},
        // UT1-UTC is +0.594 s at the leap instant and -0.405 s a day before.
        {"UT1 at 23:59:59.5 UTC", 2, kLeap2016 - 0.906 * kSec, 36, 0},
        {"UT1 0.5 s after the leap instant", 2, kLeap2016 + 1.094 * kSec, 37, 1},
    };
    for (const Case &c : cases) {
        const Deltas d = deltas(&t.id, c.time, c.ref);
        EXPECT_EQ(d.status, 0) << c.what;
        EXPECT_EQ(d.tai_utc, c.tai_utc) << c.what;
        EXPECT_EQ(d.leap, c.leap) << c.what;
        EXPECT_EQ(d.tai_gps, 19.0) << c.what;
    }
}

TEST(TimeDeltas, TaiMinusUt1IsInterpolatedBetweenRows) {
    Mirror m(kt::leap_2016_rows(), 1, kLeap2016);
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    // At a row's own time: that row's value. Half way between two rows of one
    // side of the leap: the mean (TAI-UT1 = TAI-UTC - UT1-UTC).
    Deltas d = deltas(&t.id, m.corr[2].utc, 1);
    EXPECT_EQ(d.tai_ut1, m.corr[2].tai_ut1);
    d = deltas(&t.id, m.corr[2].ut1, 2);
    EXPECT_NEAR(d.tai_ut1, m.corr[2].tai_ut1, 1e-12);
    d = deltas(&t.id, 6212.5, 1);
    EXPECT_NEAR(d.tai_ut1, 37.0 - (0.600 - 0.0085), 1e-9);
}

TEST(TimeDeltas, OutsideTheTable) {
    Mirror m(kt::leap_2016_rows(), 1, kLeap2016);
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    const double first = m.corr[0].tai;

    Deltas d = deltas(&t.id, first - 1e-12, 0);
    EXPECT_EQ(d.status, 0) << "within the 1e-11 day tolerance";
    d = deltas(&t.id, first - 1e-10, 0);
    EXPECT_EQ(d.status, 1);
    EXPECT_TRUE(stored(d.err, 2));
    EXPECT_EQ(d.tai_utc, 36.0);
    EXPECT_EQ(d.tai_ut1, m.corr[0].tai_ut1);
    d = deltas(&t.id, 7000.0, 0);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.tai_ut1, m.corr[13].tai_ut1) << "last row held";

    // An orbit scenario file's id stores no warning there.
    TimeId osf(KL_TIME_MODEL_SCENARIO, &m.data);
    d = deltas(&osf.id, first - 1e-10, 0);
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.err.count, 0);
}

TEST(TimeDeltas, BulletinAFormulaAfterTheTable) {
    Mirror m(kt::leap_2016_rows(), 1, kLeap2016);
    m.data.hold = 0;
    m.data.ut1_utc_coef[0] = 0.5;    // d0, s
    m.data.ut1_utc_coef[1] = -0.001; // d1, s/day
    m.data.ut1_utc_coef[2] = 6217.0; // d2, epoch
    TimeId t(KL_TIME_MODEL_BULLETIN_A_FORMULA, &m.data);

    const double u = 6300.0; // UTC
    const double ut1_utc = 0.5 - 0.001 * (u - 6217.0) - KL_UT2_minus_UT1(u);
    Deltas d = deltas(&t.id, u, 1);
    EXPECT_EQ(d.status, 1);
    EXPECT_TRUE(stored(d.err, 2));
    EXPECT_FALSE(stored(d.err, 3));
    EXPECT_EQ(d.tai_utc, 37.0);
    EXPECT_NEAR(d.tai_ut1, 37.0 - ut1_utc, 1e-12);
    EXPECT_EQ(d.tai_gps, 19.0);

    d = deltas(&t.id, u + 37.0 * kSec, 0); // the same instant in TAI
    EXPECT_NEAR(d.tai_ut1, 37.0 - ut1_utc, 1e-9);
    d = deltas(&t.id, u, 2); // in UT1: also warning 3
    EXPECT_TRUE(stored(d.err, 2));
    EXPECT_TRUE(stored(d.err, 3));
}

TEST(TimeDeltas, Refusals) {
    Mirror m(kt::leap_2016_rows());
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    Deltas d = deltas(&t.id, 6210.0, 4);
    EXPECT_EQ(d.status, -1);
    EXPECT_TRUE(stored(d.err, 0));
    kl_time_id none{nullptr};
    d = deltas(&none, 6210.0, 1);
    EXPECT_EQ(d.status, -1);
    EXPECT_TRUE(stored(d.err, 1));
}

TEST(TimeDeltas, OneRecordTableAlwaysWarns) {
    // Time ids from orbit data may hold one record; only the one-set-of-values
    // model answers with it silently.
    Mirror m(kt::leap_2016_rows());
    TimeId t(KL_TIME_MODEL_ORBIT_PREDICTED, &m.data);
    t.rec()->num_rec = 1;
    Deltas d = deltas(&t.id, m.corr[0].tai, 0);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.tai_utc, 36.0);
    t.rec()->header.mode = KL_TIME_MODEL_VALUES;
    d = deltas(&t.id, 9000.0, 0);
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.tai_ut1, m.corr[0].tai_ut1);
}

TEST(TimeDeltas, LeapSecondDay) {
    Mirror m(kt::leap_2016_rows(), 1, kLeap2016);
    TimeId t(KL_TIME_MODEL_BULLETIN_B, &m.data);
    kl_err_struct e;
    long sign = 7;
    for (long sec : {0L, 43200L, 86399L, 86400L}) {
        kl_time_std s{6209, sec, 0};
        EXPECT_EQ(KL_Time_check_leap_second(&t.id, 1, &s, &sign, &e), 0);
        EXPECT_EQ(sign, 1) << sec;
    }
    kl_time_std s{6210, 0, 0};
    EXPECT_EQ(KL_Time_check_leap_second(&t.id, 0, &s, &sign, &e), 0);
    EXPECT_EQ(sign, 0) << "the day of the leap instant itself";
    s.day = 36525;
    EXPECT_EQ(KL_Time_check_leap_second(&t.id, 1, &s, &sign, &e), -1);
    s.day = 6209;
    EXPECT_EQ(KL_Time_check_leap_second(&t.id, 4, &s, &sign, &e), -1);
    kl_time_id none{nullptr};
    EXPECT_EQ(KL_Time_check_leap_second(&none, 1, &s, &sign, &e), 0);
    EXPECT_EQ(sign, 0);
}

TEST(TimeDeltas, SeasonalTermAndBesselianYear) {
    // J2000.0 is 2000.0015 Besselian (51544.03 is the epoch B2000.0 in MJD).
    EXPECT_NEAR(KL_Besselian_year(0.03), 2000.0, 1e-12);
    double peak = 0.0;
    for (double t = -18262.0; t < 36524.0; t += 0.37) {
        const double v = KL_UT2_minus_UT1(t);
        peak = std::fmax(peak, std::fabs(v));
        ASSERT_NEAR(v, KL_UT2_minus_UT1(t + 365.2422), 1e-9) << t;
    }
    EXPECT_LE(peak, 0.047);
    EXPECT_GT(peak, 0.02);
    // Values of the IERS Bulletin A seasonal term at quarters of the Besselian
    // year, by hand: T = 2000.0 gives -0.012 + 0.007; 2000.25 gives
    // 0.022 - 0.007; 2000.5 gives 0.012 + 0.007; 2000.75 gives -0.022 - 0.007.
    struct Case {
        double year_fraction, ut2_ut1;
    } cases[] = {{0.0, -0.005}, {0.25, 0.015}, {0.5, 0.019}, {0.75, -0.029}};
    for (const Case &c : cases) {
        const double t = 0.03 + c.year_fraction * 365.2422;
        EXPECT_NEAR(KL_UT2_minus_UT1(t), c.ut2_ut1, 1e-12) << c.year_fraction;
    }
}

} // namespace

namespace {

TEST(TimeDeltas, TableSearchOnUnevenTables) {
    // Rows unevenly spaced (orbit-node tables are not daily): the pair found is
    // the one a linear scan finds, the last whose first row is not after the time.
    std::vector<kt::Row> rows;
    for (double d : {0.0, 1.0, 2.0, 50.0, 51.0, 51.5, 300.0, 301.0, 900.0})
        rows.push_back({d, 32.0, 0.1});
    Mirror m(rows);
    TimeId t(KL_TIME_MODEL_ORBIT_PREDICTED, &m.data);
    const long n = static_cast<long>(rows.size());
    for (double x = 0.0; x <= 900.0; x += 0.25) {
        for (long ref = 0; ref < 4; ++ref) {
            auto at = [&](long i) {
                const kl_time_correlation &c = m.corr[static_cast<std::size_t>(i)];
                return ref == 0   ? c.tai
                       : ref == 1 ? c.utc
                       : ref == 2 ? c.ut1
                                  : c.tai - 19 / 86400.0;
            };
            const double tx = at(0) + x;
            long expect = 0;
            for (long i = 0; i <= n - 2; ++i)
                if (tx >= at(i) - 1e-11) expect = i;
            ASSERT_EQ(KL_Time_table_search(t.rec(), 0, n - 2, ref, &tx), expect)
                << "ref " << ref << " x " << x;
        }
    }
}

} // namespace
