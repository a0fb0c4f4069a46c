// Sun zenith angle crossings and spacecraft midnight on an orbit of spot-5
// element sets, the states taken from the orbit id's element-set propagation
// id; each crossing checked against the angle that ERFA gives at the same
// satellite position.
#include "info_support.h"
#include "ko_sza.h"
#include "sza/sza_ids.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace sc = kelvo::ko::sza_calc;
namespace si = kelvo::ko::sza_interval;
namespace gs = kelvo::ko::get_sza_90;

constexpr double kDay = 86400.0;
constexpr double kEpoch = 860.5;   // UTC, inside the sets (2002-05-10 12:00)
constexpr double kPeriod = 6060.0; // s, about one spot-5 orbit

struct Spot5Sza : testing::Test {
    ko_test::Spot5Orbit o{kEpoch};
    void SetUp() override { ASSERT_TRUE(o.ready()); }
    // ERFA's angle at the library's satellite position at a UTC time.
    double oracle(double utc) {
        double pos[3], vel[3], acc[3];
        EXPECT_EQ(ko_test::tle_state(&o.orbit.id, 1, utc, pos, vel, acc), 0);
        const double ut1 = o.convert(1, utc, 2), tai = o.convert(1, utc, 0);
        return ko_test::erfa_sza(pos, ut1, tai + 32.184 / kDay);
    }
    // The first night of the two orbits from kEpoch: its day-to-night and
    // night-to-day crossings (UTC); false when the search finds none.
    bool first_night(double *dusk, double *dawn) {
        ko_sza_crossing_list list{0, nullptr};
        kelvo_err_struct err;
        const double end = kEpoch + 2.0 * kPeriod / kDay;
        if (kelvo::ko::sza_crossings(ko_test::tle_state, &o.orbit.id, 1, kEpoch, end, &list,
                                     &err) != 0)
            return false;
        int32_t i = 0;
        while (i + 1 < list.count && list.crossings[i].flag != 0)
            ++i;
        const bool found = i + 1 < list.count;
        if (found) {
            *dusk = list.crossings[i].time;
            *dawn = list.crossings[i + 1].time;
        }
        KO_Free_sza_list(&list);
        return found;
    }
};

/* Four orbits: eight crossings, so the list outgrows its first 5 entries;
 * flags alternate, and at each crossing ERFA's angle is 90 deg. The
 * tolerance, 0.01 deg, covers the Sun models (the library's analytical Sun
 * against EPV00, and the light time that neither applies) and the nutation
 * series; the search itself stops within 1e-6 deg. */
TEST_F(Spot5Sza, CrossingsOverFourOrbitsAgainstErfa) {
    ko_sza_crossing_list list{0, nullptr};
    kelvo_err_struct err;
    ASSERT_EQ(kelvo::ko::sza_crossings(ko_test::tle_state, &o.orbit.id, 1, kEpoch,
                                       kEpoch + 4.0 * kPeriod / kDay, &list, &err),
              0);
    ASSERT_GE(list.count, 7);
    ASSERT_LE(list.count, 9);
    for (int32_t i = 0; i < list.count; ++i) {
        const ko_sza_crossing &c = list.crossings[i];
        EXPECT_EQ(c.time_ref, 1);
        ASSERT_TRUE(c.flag == 0 || c.flag == 1) << i;
        if (i > 0) {
            EXPECT_NE(c.flag, list.crossings[i - 1].flag) << i;
            EXPECT_GT(c.time, list.crossings[i - 1].time) << i;
        }
        EXPECT_NEAR(oracle(c.time), 90.0, 0.01) << "crossing " << i;
        double sza = 0.0;
        kelvo_err_struct e;
        ASSERT_EQ(kelvo::ko::sza_angle(ko_test::tle_state, &o.orbit.id, 1, c.time, &sza, &e), 0);
        EXPECT_NEAR(sza, 90.0, 1e-6) << i;
    }
    // Day-to-night crossings see the angle rise through 90 deg.
    for (int32_t i = 0; i < list.count; ++i) {
        const ko_sza_crossing &c = list.crossings[i];
        const double before = oracle(c.time - 30.0 / kDay);
        EXPECT_EQ(c.flag == 0, before < 90.0) << i;
    }
    KO_Free_sza_list(&list);
}

/* The angle away from the crossings agrees with ERFA as well, by day and by
 * night (tolerance as above). */
TEST_F(Spot5Sza, AngleAgainstErfa) {
    for (double s = 0.0; s < kPeriod; s += 700.0) {
        const double t = kEpoch + s / kDay;
        double sza = -1.0;
        kelvo_err_struct err;
        ASSERT_EQ(kelvo::ko::sza_angle(ko_test::tle_state, &o.orbit.id, 1, t, &sza, &err), 0);
        EXPECT_NEAR(sza, oracle(t), 0.01) << s << " s";
    }
}

/* Midnight: the mean of the first day-to-night crossing before the orbit's
 * end and the night-to-day crossing after it. */
TEST_F(Spot5Sza, MidnightIsTheMeanOfTheNightsCrossings) {
    double dusk = 0.0, dawn = 0.0;
    ASSERT_TRUE(first_night(&dusk, &dawn));
    const double expected = 0.5 * (dusk + dawn);
    kelvo_err_struct err;
    double midnight = -1.0;
    ASSERT_EQ(
        kelvo::ko::sza_midnight(ko_test::tle_state, &o.orbit.id, kEpoch, kPeriod, &midnight, &err),
        0);
    EXPECT_DOUBLE_EQ(midnight, expected);
}

/* The night must begin before the orbit ends, and may end after it: the
 * search runs over two orbit durations. A night that begins just after the
 * orbit's end, though within the window, is not the orbit's. */
TEST_F(Spot5Sza, NightAgainstTheEndOfTheOrbit) {
    double dusk = 0.0, dawn = 0.0;
    ASSERT_TRUE(first_night(&dusk, &dawn));
    kelvo_err_struct err;
    const double night = (dawn - dusk) * kDay;
    ASSERT_GT(night, 1000.0);

    // The orbit starts 20 min before dusk and ends 50 s before the middle of
    // the night; its window of two durations holds the dawn with more than
    // one 900 s step to spare (a crossing in the last step of the march is
    // not bisected).
    double anx = dusk - 1200.0 / kDay, duration = 0.5 * night + 1150.0, midnight = -1.0;
    ASSERT_EQ(
        kelvo::ko::sza_midnight(ko_test::tle_state, &o.orbit.id, anx, duration, &midnight, &err),
        0);
    EXPECT_NEAR((midnight - 0.5 * (dusk + dawn)) * kDay, 0.0, 1e-3);
    EXPECT_GT(midnight, anx + duration / kDay) << "after the end of the orbit";

    // The orbit starts a minute after dusk and ends (5000 s on) before the
    // next dusk, about one revolution later.
    anx = dusk + 60.0 / kDay;
    duration = 5000.0;
    midnight = -1.0;
    EXPECT_EQ(
        kelvo::ko::sza_midnight(ko_test::tle_state, &o.orbit.id, anx, duration, &midnight, &err),
        1);
    EXPECT_EQ(KO_Err_stored(gs::kId, gs::kNoMidnight, &err), 1);
    EXPECT_EQ(midnight, 0.0);
}

/* A validity that ends before the night does: no midnight, warning 1. */
TEST_F(Spot5Sza, WindowCutByTheValidity) {
    ko_propag_rec *p = static_cast<ko_propag_rec *>(o.rec()->propag.id);
    p->validity = {1, kEpoch - 1.0, kEpoch + 600.0 / kDay};
    double midnight = -1.0;
    kelvo_err_struct err;
    EXPECT_EQ(
        kelvo::ko::sza_midnight(ko_test::tle_state, &o.orbit.id, kEpoch, kPeriod, &midnight, &err),
        1);
    EXPECT_EQ(midnight, 0.0);
    EXPECT_EQ(KO_Err_stored(gs::kId, gs::kNoMidnight, &err), 1);
}

/* A search that starts on a crossing: the first sample is within the
 * tolerance, so the crossing's direction comes from the next sample. */
TEST_F(Spot5Sza, SearchStartingOnACrossing) {
    ko_sza_crossing_list list{0, nullptr};
    kelvo_err_struct err;
    ASSERT_EQ(kelvo::ko::sza_crossings(ko_test::tle_state, &o.orbit.id, 1, kEpoch,
                                       kEpoch + kPeriod / kDay, &list, &err),
              0);
    ASSERT_GE(list.count, 2);
    const ko_sza_crossing first[2] = {list.crossings[0], list.crossings[1]};
    KO_Free_sza_list(&list);
    for (const ko_sza_crossing &c : first) {
        ASSERT_EQ(kelvo::ko::sza_crossings(ko_test::tle_state, &o.orbit.id, 1, c.time,
                                           c.time + 1800.0 / kDay, &list, &err),
                  0);
        ASSERT_GE(list.count, 1);
        EXPECT_EQ(list.crossings[0].time, c.time);
        EXPECT_EQ(list.crossings[0].flag, c.flag);
        KO_Free_sza_list(&list);
    }
}

long failing_state(ko_orbit_id *, long, double, double *, double *, double *) {
    return -1;
}

/* A satellite standing 700 km above 0 N 0 E. */
long fixed_state(ko_orbit_id *, long, double, double pos[3], double vel[3], double acc[3]) {
    for (int i = 0; i < 3; ++i)
        pos[i] = vel[i] = acc[i] = 0.0;
    pos[0] = 7078137.0;
    return 0;
}

/* Fails after its first 40 states. */
long state_calls = 0;
long tiring_state(ko_orbit_id *orbit_id, long ref, double t, double pos[3], double vel[3],
                  double acc[3]) {
    if (++state_calls > 40) return -1;
    return ko_test::tle_state(orbit_id, ref, t, pos, vel, acc);
}

TEST_F(Spot5Sza, Errors) {
    // Not an orbit id: code 0, the angle untouched.
    ko_orbit_id none{nullptr};
    double sza = -1.0;
    kelvo_err_struct err;
    EXPECT_EQ(kelvo::ko::sza_angle(ko_test::tle_state, &none, 1, kEpoch, &sza, &err), -1);
    EXPECT_EQ(KO_Err_stored(sc::kId, sc::kWrongOrbitId, &err), 1);
    // No state at the time: code 2.
    EXPECT_EQ(kelvo::ko::sza_angle(failing_state, &o.orbit.id, 1, kEpoch, &sza, &err), -1);
    EXPECT_EQ(KO_Err_stored(sc::kId, sc::kState, &err), 1);
    EXPECT_EQ(sza, -1.0);
    // A time out of the range of times: code 10.
    EXPECT_EQ(kelvo::ko::sza_angle(fixed_state, &o.orbit.id, 1, 40000.0, &sza, &err), -1);
    EXPECT_EQ(KO_Err_stored(sc::kId, sc::kTimeToUt1, &err), 1);
    EXPECT_EQ(sza, -1.0);
    // The search stops at a failed angle, keeping what it found; the
    // midnight reports its code 0.
    ko_sza_crossing_list list{0, nullptr};
    state_calls = 0;
    EXPECT_EQ(kelvo::ko::sza_crossings(tiring_state, &o.orbit.id, 1, kEpoch,
                                       kEpoch + 2.0 * kPeriod / kDay, &list, &err),
              -1);
    EXPECT_EQ(KO_Err_stored(si::kId, si::kSza, &err), 1);
    EXPECT_GE(list.count, 1);
    KO_Free_sza_list(&list);
    double midnight = -1.0;
    EXPECT_EQ(kelvo::ko::sza_midnight(failing_state, &o.orbit.id, kEpoch, kPeriod, &midnight, &err),
              -1);
    EXPECT_EQ(KO_Err_stored(gs::kId, gs::kCrossings, &err), 1);
    EXPECT_EQ(midnight, 0.0);
}

} // namespace

namespace {

/* The orbit id's own state-vector computation gives the same angles and the
 * same midnight as the propagation id read directly. */
TEST_F(Spot5Sza, OwnStateVectorsGiveTheSameMidnight) {
    const long utc = 1;
    for (double s : {0.0, 1500.0, 4000.0}) {
        const double t = kEpoch + s / kDay;
        double a = -1.0, b = -2.0;
        kelvo_err_struct err;
        ASSERT_EQ(KO_SZA_calc(&o.orbit.id, &utc, &t, &a, &err), 0) << s;
        ASSERT_EQ(kelvo::ko::sza_angle(ko_test::tle_state, &o.orbit.id, 1, t, &b, &err), 0);
        EXPECT_NEAR(a, b, 1e-9) << s;
    }
    double own = -1.0, direct = -2.0;
    const double anx = kEpoch, duration = kPeriod;
    kelvo_err_struct err;
    ASSERT_EQ(KO_Get_SZA_90(&o.orbit.id, &anx, &duration, &own, &err), 0);
    ASSERT_EQ(
        kelvo::ko::sza_midnight(ko_test::tle_state, &o.orbit.id, anx, duration, &direct, &err), 0);
    EXPECT_NEAR((own - direct) * kDay, 0.0, 1e-6);
}

} // namespace
