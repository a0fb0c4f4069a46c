// TDB from TAI and back, Julian dates, and the validity warnings.
#include "time_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kt::Mirror;
using kt::TimeId;

/* TDB - TT (s) from the seven-term series of USNO Circular 179 (Kaplan 2005,
 * eq. 2.6, after Fairhead & Bretagnon 1990), good to about 10 us over
 * 1600-2200; T in Julian centuries of TT from J2000.0. */
double tdb_minus_tt_series(double T) {
    return 0.001657 * std::sin(628.3076 * T + 6.2401) + 0.000022 * std::sin(575.3385 * T + 4.2970) +
           0.000014 * std::sin(1256.6152 * T + 6.1969) +
           0.000005 * std::sin(606.9777 * T + 4.0212) + 0.000005 * std::sin(52.9691 * T + 0.4444) +
           0.000002 * std::sin(21.3299 * T + 5.5431) +
           0.000010 * T * std::sin(628.3076 * T + 4.2490);
}

double tdb_minus_tai_s(double tai) {
    double tdb = 0.0;
    KL_Time_p2p_ref_tai_to_tdb(&tai, &tdb);
    return (tdb - tai) * 86400.0;
}

TEST(TimeTdb, AtTheStartOf2000) {
    // g = 357.53 - 0.98560028 x 0.5 = 357.03719986 deg:
    // 32.184 + 0.001658 sin g + 0.000014 sin 2g = 32.1839129 s.
    EXPECT_NEAR(tdb_minus_tai_s(0.0), 32.1839129, 1e-7);
    EXPECT_EQ(KL_Days_to_julian_date(0.0), 2451545.0);
    EXPECT_EQ(KL_Days_to_julian_date(-0.5), 2451544.5);
}

TEST(TimeTdb, TwoTermFormulaAgainstTheLongerSeries) {
    // The two periodic terms leave out the 22 us Jupiter term and the smaller
    // ones: over 1950-2100 they differ from the series by tens of microseconds,
    // never more than their sum (about 45 us).
    double worst = 0.0;
    for (double t = -18262.0; t <= 36524.0; t += 1.7) {
        const double T = (t - 0.5 + 32.184 / 86400.0) / 36525.0;
        const double diff = tdb_minus_tai_s(t) - 32.184 - tdb_minus_tt_series(T);
        worst = std::fmax(worst, std::fabs(diff));
    }
    EXPECT_LT(worst, 50e-6);
    EXPECT_GT(worst, 15e-6);
}

TEST(TimeTdb, RoundTrip) {
    for (double t : {-18262.0, -1000.25, 0.0, 6210.5, 36524.0}) {
        double tdb = 0.0, tai = 0.0;
        KL_Time_p2p_ref_tai_to_tdb(&t, &tdb);
        KL_Time_p2p_ref_tdb_to_tai(&tdb, &tai);
        EXPECT_NEAR((tai - t) * 86400.0, 0.0, 1e-7) << t;
        double same = t;
        KL_Time_p2p_ref_tai_to_tdb(&same, &same); // the output may be the input
        EXPECT_EQ(same, tdb);
    }
}

int warn(kl_time_id *id, double tai, int selector = 0) {
    kl_time_std s{static_cast<long>(std::floor(tai)), 0, 0};
    s.sec = static_cast<long>(std::lround((tai - std::floor(tai)) * 86400.0));
    int w = -1;
    KL_Time_validity_warning(id, &s, &selector, &w);
    return w;
}

TEST(TimeValidity, BulletinAFormula) {
    Mirror m(kt::leap_2016_rows());
    m.data.hold = 0;
    TimeId t(KL_TIME_MODEL_BULLETIN_A_FORMULA, &m.data);
    const double last = m.corr.back().tai;
    EXPECT_EQ(warn(&t.id, last + 5.0), 0) << "first evaluation";
    EXPECT_EQ(warn(&t.id, 6210.0), 0);
    EXPECT_EQ(warn(&t.id, last + 5.0), 1) << "from the table to the formula";
    EXPECT_EQ(warn(&t.id, last + 6.0), 0) << "only once";
    EXPECT_EQ(warn(&t.id, 6210.0, 1), 0) << "the frame state is apart";
    EXPECT_EQ(warn(&t.id, last + 6.0, 1), 1);
    EXPECT_EQ(warn(&t.id, last), 0) << "the last record itself is inside";
}

TEST(TimeValidity, GapBetweenBulletinBAndA) {
    std::vector<kt::Row> rows = kt::leap_2016_rows();
    rows.erase(rows.begin() + 5, rows.begin() + 9); // B to 6208, A from 6213
    Mirror m(rows);
    m.data.iers_source = 2;
    m.data.first_a_record = 5;
    TimeId t(KL_TIME_MODEL_BULLETIN_B_THEN_A, &m.data);
    EXPECT_EQ(warn(&t.id, 6206.0), 0);
    EXPECT_EQ(warn(&t.id, 6210.0), 2);
    EXPECT_EQ(t.rec()->validity_a[2], 1) << "the validity element keeps its state";
    EXPECT_EQ(warn(&t.id, 6211.0), 0);
    EXPECT_EQ(warn(&t.id, 6215.0), 0);
}

TEST(TimeValidity, OutsideTheData) {
    Mirror m(kt::leap_2016_rows());
    TimeId orbit(KL_TIME_MODEL_ORBIT_RESTITUTED, &m.data);
    EXPECT_EQ(warn(&orbit.id, 6210.0), 0);
    EXPECT_EQ(warn(&orbit.id, 6100.0), 3);
    EXPECT_EQ(warn(&orbit.id, 6000.0), 0);
    EXPECT_EQ(warn(&orbit.id, 6210.0), 0);
    EXPECT_EQ(warn(&orbit.id, 6300.0), 3);

    TimeId osf(KL_TIME_MODEL_SCENARIO, &m.data);
    EXPECT_EQ(warn(&osf.id, 6210.0), 0);
    EXPECT_EQ(warn(&osf.id, 6300.0), 0) << "open to the end of the range";
    kl_time_id none{nullptr};
    EXPECT_EQ(warn(&none, 6300.0), 0);
}

} // namespace
