// Time correlations of orbit data against a time id: agreement with the
// correlation record in force, and the rewriting of state-vector times.
#include "ko_time_corr.h"
#include "../../core/tests/time_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kDay = 86400.0;

/* Time id of daily rows 6204..6217 UTC around the leap second of day 6210. */
struct Fixture : testing::Test {
    kt::Mirror mirror{kt::leap_2016_rows()};
    kt::TimeId time{KL_TIME_MODEL_BULLETIN_B, &mirror.data};
};

/* A state vector at UTC time utc with the given offsets (s). */
kd_osv_rec osv_at(double utc, double tai_utc, double tai_ut1) {
    kd_osv_rec r{};
    r.utc = utc;
    r.tai = utc + tai_utc / kDay;
    r.ut1 = r.tai - tai_ut1 / kDay;
    return r;
}

using TimeCorrMatch = Fixture;

TEST_F(TimeCorrMatch, EachRecordAgainstTheCorrelationInForce) {
    // Row of day 6206: TAI-UTC 36 s, UT1-UTC -0.402 s, so TAI-UT1 36.402 s;
    // the row holds until the next row's TAI time (a step, not interpolated).
    // Day 6210 is the first with TAI-UTC 37 s (UT1-UTC 0.594 s).
    const struct {
        const char *what;
        kd_osv_rec osv;
        long agrees;
    } cases[] = {
        {"at a row's TAI time", osv_at(6206.0, 36.0, 36.402), 1},
        {"late in the row's day", osv_at(6206.9, 36.0, 36.402), 1},
        {"TAI-UTC off by 0.4 s rounds away", osv_at(6206.5, 36.4, 36.402), 1},
        {"TAI-UTC off by 0.6 s", osv_at(6206.5, 36.6, 36.402), 0},
        {"TAI-UT1 off by 0.5 us", osv_at(6206.5, 36.0, 36.4020005), 1},
        {"TAI-UT1 off by 2 us", osv_at(6206.5, 36.0, 36.402002), 0},
        {"interpolated UT1 is not the row's", osv_at(6206.5, 36.0, 36.4025), 0},
        {"after the leap second", osv_at(6210.2, 37.0, 36.406), 1},
        {"old TAI-UTC after the leap", osv_at(6210.2, 36.0, 35.406), 0},
        {"before the table", osv_at(6203.9, 36.0, 36.4), 0},
        {"after the table: the last row", osv_at(6300.0, 37.0, 36.413), 1},
    };
    for (const auto &c : cases) {
        const long one = 1;
        EXPECT_EQ(KO_Osv_time_corr_match(&time.id, &one, &c.osv), c.agrees) << c.what;

        kd_osf_rec change{};
        change.anx_tai = c.osv.tai;
        change.anx_utc = c.osv.utc;
        change.anx_ut1 = c.osv.ut1;
        kd_osf osf{1, &change};
        EXPECT_EQ(KO_Osf_time_corr_match(&time.id, &osf), c.agrees) << c.what;
    }
}

TEST_F(TimeCorrMatch, ListsStopAtTheFirstDisagreement) {
    std::vector<kd_osv_rec> list = {osv_at(6205.0, 36.0, 36.401), osv_at(6207.0, 36.0, 36.403),
                                    osv_at(6211.0, 37.0, 36.407)};
    long n = 3;
    EXPECT_EQ(KO_Osv_time_corr_match(&time.id, &n, list.data()), 1);
    list[1].ut1 += 1e-3 / kDay;
    EXPECT_EQ(KO_Osv_time_corr_match(&time.id, &n, list.data()), 0);
    n = 1;
    EXPECT_EQ(KO_Osv_time_corr_match(&time.id, &n, list.data()), 1);
    n = 0;
    EXPECT_EQ(KO_Osv_time_corr_match(&time.id, &n, nullptr), 1);
    kd_osf empty{0, nullptr};
    EXPECT_EQ(KO_Osf_time_corr_match(&time.id, &empty), 1);
    // A time id that is not initialised agrees with no record.
    kl_time_id none{nullptr};
    n = 1;
    EXPECT_EQ(KO_Osv_time_corr_match(&none, &n, list.data()), 0);
}

using TimeCorrOverride = Fixture;

TEST_F(TimeCorrOverride, RecomputesTheOtherTimesFromTheMaster) {
    // Times that disagree with the time id everywhere except in the master
    // reference; afterwards the three times are the time id's. On day 6207
    // (00:00 UTC) TAI-UTC is 36 s and UT1-UTC -0.403 s.
    const double utc = 6207.0, tai = utc + 36.0 / kDay, ut1 = utc - 0.403 / kDay;
    const double tol = 2e-6 / kDay; // conversions go through whole microseconds
    for (long master : {0L, 1L, 2L}) {
        kd_osv_rec r{};
        r.tai = master == 0 ? tai : 0.0;
        r.utc = master == 1 ? utc : 0.0;
        r.ut1 = master == 2 ? ut1 : 0.0;
        long n = 1;
        ASSERT_EQ(KO_Osv_time_corr_override(&time.id, &n, &r, &master), 0) << master;
        EXPECT_NEAR(r.tai, tai, tol) << master;
        EXPECT_NEAR(r.utc, utc, tol) << master;
        EXPECT_NEAR(r.ut1, ut1, tol) << master;
    }
    // A GPS master, or any code outside 0 to 2, changes nothing.
    for (long master : {3L, -1L, 7L}) {
        kd_osv_rec r = osv_at(6207.0, 30.0, 30.0);
        const kd_osv_rec before = r;
        long n = 1;
        EXPECT_EQ(KO_Osv_time_corr_override(&time.id, &n, &r, &master), 0);
        EXPECT_EQ(r.tai, before.tai);
        EXPECT_EQ(r.utc, before.utc);
        EXPECT_EQ(r.ut1, before.ut1);
    }
}

TEST_F(TimeCorrOverride, StopsAtTheFirstFailedConversion) {
    // The second record lies past the last day the library accepts.
    std::vector<kd_osv_rec> list(3);
    list[0].utc = 6207.0;
    list[1].utc = 40000.0;
    list[2].utc = 6208.0;
    long n = 3, master = 1;
    EXPECT_EQ(KO_Osv_time_corr_override(&time.id, &n, list.data(), &master), -1);
    EXPECT_NEAR(list[0].tai, 6207.0 + 36.0 / kDay, 2e-6 / kDay); // already rewritten
    EXPECT_EQ(list[2].tai, 0.0);                                 // not reached
    kl_time_id none{nullptr};
    n = 1;
    EXPECT_EQ(KO_Osv_time_corr_override(&none, &n, list.data(), &master), -1);
}

} // namespace
