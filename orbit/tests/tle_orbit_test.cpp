// Element sets on an orbit id: orbit numbers from the sets' nodes and back
// (round trips 1, 30 and 100 days out on spot-5 sets), and the propagation
// step of a propagation id over the sets, checked against the sidereal angle
// of the IAU 1982 model (ERFA) and the sets' own models.
#include "ko_propag.h"
#include "ko_refstate.h"
#include "ko_tle_orbit.h"
#include "tle_orbit_support.h"
#include "tle/tle_ids.h"
#include "tle_orbit_support.h"
#include "tle_support.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using ko_test::TleOrbit;

namespace ot = kelvo::ko::orbit_to_time_tle;
namespace to = kelvo::ko::time_to_orbit_tle;
namespace pt = kelvo::ko::propag_tle;

constexpr double kDay = 86400.0;

/* spot-5: 2002-05-04 to 2002-06-24 (days 853 to 906), 250 sets. */
struct Spot5 : testing::Test {
    ko_test::TleOrbit o{"spot-5.tle", KO_TLE_MODE_SGP4, 845.0, 170, 32.0};
};

TEST_F(Spot5, OrbitTimeRoundTrips) {
    ASSERT_EQ(o.tle.num_rec, 250);
    const long firsts[] = {0, 60, 125, 200, o.last()};
    for (long k : firsts) {
        for (double days : {1.0, 30.0, 100.0}) {
            const double t = o.set(k).epoch + days + 0.123;
            const long utc = 1;
            long orbit = 0;
            double sec = 0.0;
            kelvo_err_struct err;
            const long s = KO_Time_to_orbit_TLE(&o.orbit.id, &utc, &t, &orbit, &sec, &err);
            ASSERT_GE(s, 0) << "set " << k << ", " << days << " days";
            // Beyond the last set by more than a day: the nearest set is far.
            const bool far = t - o.set(o.last()).epoch > 1.0;
            EXPECT_EQ(s, far ? 1 : 0) << "set " << k << ", " << days << " days";
            EXPECT_EQ(KO_Err_stored(to::kId, to::kOverOneDay, &err), far ? 1 : 0);
            EXPECT_GE(sec, 0.0);
            EXPECT_LT(sec, 6200.0);
            const long whole = static_cast<long>(sec);
            const long micro = static_cast<long>((sec - whole) * 1e6 + 0.5);
            long ref = 0;
            double back = 0.0, pos[3], vel[3];
            ASSERT_EQ(
                KO_Orbit_to_time_TLE(&o.orbit.id, orbit, whole, micro, &ref, &back, pos, vel, &err),
                0)
                << "set " << k << ", " << days << " days";
            EXPECT_EQ(ref, 1);
            // The node found again to 1e-6 s, the microseconds rounded: 2 us.
            EXPECT_NEAR((back - t) * kDay, 0.0, 2e-6) << "set " << k << ", " << days << " days";
        }
    }
}

TEST_F(Spot5, NodeOfAnOrbit) {
    // The set's own orbit: the node that the set's search finds at or before
    // its epoch (set 60, 0.1 ms after its node), or the next one when that
    // lies just after the epoch (set 40, whose epoch is 27 ms before it).
    long ref = 0;
    double t = 0.0, pos[3], vel[3];
    kelvo_err_struct err;
    for (long k : {40L, 60L}) {
        ko_tle_elements el{};
        KO_Tle_to_elements(o.tle.tle_rec, k, &el);
        double anx = 0.0, duration = 0.0;
        ASSERT_EQ(KO_Tle_find_anx(&el, KO_TLE_MODE_SGP4, &anx, &duration), 0);
        ASSERT_EQ(KO_Orbit_to_time_TLE(&o.orbit.id, el.rev_number, 0, 0, &ref, &t, pos, vel, &err),
                  0);
        EXPECT_EQ(t, k == 40 ? anx + duration / kDay : anx) << k;
        EXPECT_NEAR((t - el.epoch) * kDay, k == 40 ? 0.027 : -1e-4, 2e-3) << k;
    }
    // Later orbits of the last set, up to 100 days out: z of the set's model
    // at the node within a millimetre, moving north.
    ko_tle_elements last{};
    KO_Tle_to_elements(o.tle.tle_rec, o.last(), &last);
    for (long n : {1L, 15L, 430L, 1440L}) {
        ASSERT_EQ(
            KO_Orbit_to_time_TLE(&o.orbit.id, last.rev_number + n, 0, 0, &ref, &t, pos, vel, &err),
            0)
            << n;
        double p[3], v[3];
        KO_Sgp4((t - last.epoch) * 1440.0, &last, p, v);
        EXPECT_LT(std::fabs(p[2]), 1e-3) << n;
        EXPECT_GT(v[2], 0.0) << n;
    }
    // The first set also numbers the day before its epoch (14.3 orbits, 16
    // counted back), where the orbit id's validity starts; not earlier.
    ASSERT_EQ(
        KO_Orbit_to_time_TLE(&o.orbit.id, o.set(0).rev_number - 16, 0, 0, &ref, &t, pos, vel, &err),
        0);
    EXPECT_LT(t, o.set(0).epoch - 1.0);
    EXPECT_EQ(
        KO_Orbit_to_time_TLE(&o.orbit.id, o.set(0).rev_number - 17, 0, 0, &ref, &t, pos, vel, &err),
        -1);
    EXPECT_EQ(KO_Err_stored(ot::kId, ot::kBeforeFirstOsv, &err), 1);
}

TEST_F(Spot5, PropagationStepInsideTheSet) {
    const double t = o.set(100).epoch + 0.3;
    ASSERT_GE(o.propag(2, t), 0);
    auto *rec = static_cast<ko_propag_rec *>(o.rec()->propag.id);
    const long index = rec->tle.index;
    const long utc = 1;
    double pos[3], vel[3], acc[3];
    kelvo_err_struct err;
    ASSERT_EQ(KO_Propag_TLE(&o.rec()->propag, &utc, &t, pos, vel, acc, &err), 0);
    EXPECT_EQ(rec->tle.index, index);
    EXPECT_EQ(rec->time, t);
    double p[3], v[3];
    KO_Sgp4((t - rec->tle.epoch) * 1440.0, &rec->tle, p, v);
    // TEME to Roraz-fixed without polar motion turns about z by the IAU 1982
    // mean sidereal angle at UT1 (UT1-UTC 0.1 s here): lengths and z kept,
    // the angle between the x-y projections that of eraGmst82 to 1e-9 rad.
    EXPECT_NEAR(std::hypot(pos[0], pos[1], pos[2]), std::hypot(p[0], p[1], p[2]), 1e-6);
    EXPECT_NEAR(pos[2], p[2], 1e-6);
    const double ut1 = t + 0.1 / kDay;
    const double gmst = eraGmst82(2451544.5, ut1);
    const double turn =
        std::remainder(std::atan2(p[1], p[0]) - std::atan2(pos[1], pos[0]) - gmst, 2.0 * M_PI);
    EXPECT_NEAR(turn, 0.0, 1e-9);
    // Roraz-fixed acceleration: -GM r / r^3 with the Coriolis and centrifugal
    // terms of the Roraz rate; 0.05 m/s2 for J2 (0.032 at most near 700 km)
    // and drag.
    double expected[3];
    ko_test::turning_two_body(pos, vel, 3.986004415e14, 7.292115e-5, expected);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(acc[i], expected[i], 0.05) << i;
    // Stored: the state and the orbit position of the numbering.
    EXPECT_EQ(rec->pos[1], pos[1]);
    EXPECT_EQ(rec->acc[2], acc[2]);
    long orbit = 0;
    double sec = 0.0;
    ASSERT_EQ(KO_Time_to_orbit_TLE(&o.orbit.id, &utc, &t, &orbit, &sec, &err), 0);
    EXPECT_EQ(rec->orbit, orbit);
    EXPECT_EQ(rec->sec_anx, sec);
    // The osculating elements, taken from the stored TEME state when asked.
    double osc[6];
    ASSERT_EQ(KO_Propag_osc_elements(rec, &o.orbit.id, osc), 0);
    EXPECT_NEAR(osc[2], o.set(100).inclination, 0.1);
}

TEST_F(Spot5, LeavingTheSetsDay) {
    const double t0 = o.set(100).epoch;
    const long utc = 1;
    double pos[3], vel[3], acc[3];
    kelvo_err_struct err;
    {
        // Model 2 does not move: code 2.
        ASSERT_GE(o.propag(2, t0), 0);
        const double t = t0 + 3.0;
        EXPECT_EQ(KO_Propag_TLE(&o.rec()->propag, &utc, &t, pos, vel, acc, &err), -1);
        EXPECT_EQ(KO_Err_stored(pt::kId, pt::kOutOfValidity, &err), 1);
        kelvo_err_struct e2;
        KO_propag_close(&o.rec()->propag, &e2);
    }
    // Model 12 moves to the set nearest the time; two days after the last set
    // that set is more than a day away: warning 7.
    ASSERT_GE(o.propag(12, t0), 0);
    auto *rec = static_cast<ko_propag_rec *>(o.rec()->propag.id);
    const double t = t0 + 3.0;
    EXPECT_EQ(KO_Propag_TLE(&o.rec()->propag, &utc, &t, pos, vel, acc, &err), 0);
    EXPECT_NE(rec->tle.epoch, o.set(100).epoch);
    EXPECT_LE(rec->ref_validity.start, t);
    EXPECT_GE(rec->ref_validity.stop, t);
    const double beyond = o.set(o.last()).epoch + 2.0;
    EXPECT_EQ(KO_Propag_TLE(&o.rec()->propag, &utc, &beyond, pos, vel, acc, &err), 1);
    EXPECT_EQ(KO_Err_stored(pt::kId, pt::kOverOneDay, &err), 1);
    EXPECT_EQ(rec->tle.epoch, o.set(o.last()).epoch);
}

TEST(TleResonance, SynchronousSetGivesUpAfterOneHundredSteps) {
    // 24208 (2006-06-26): a day beyond its epoch the only set is re-taken
    // (warning 7); at 72721 min the resonance integration would need a 102nd
    // step of 720 min: code 2.
    ko_test::TleOrbit o("resonant.tle", KO_TLE_MODE_SDP4, 2366.0, 60, 33.0, 1);
    ASSERT_NE(o.rec(), nullptr);
    const double epoch = o.set(0).epoch;
    ASSERT_GE(o.propag(12, epoch), 0);
    const long utc = 1;
    double pos[3], vel[3], acc[3];
    kelvo_err_struct err;
    const double inside = epoch + 72719.0 / 1440.0, beyond = epoch + 72721.0 / 1440.0;
    // At 72719 min the state comes (and is stored), but the next node, which
    // numbers the orbit, lies beyond the integration's reach: code 5.
    pos[0] = std::nan("");
    EXPECT_EQ(KO_Propag_TLE(&o.rec()->propag, &utc, &inside, pos, vel, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pt::kId, pt::kOverOneDay, &err), 1);
    EXPECT_EQ(KO_Err_stored(pt::kId, pt::kTimeToOrbit, &err), 1);
    EXPECT_EQ(KO_Err_stored(pt::kId, pt::kOutOfValidity, &err), 0);
    EXPECT_TRUE(std::isfinite(pos[0]));
    EXPECT_NEAR(std::hypot(pos[0], pos[1], pos[2]), 4.2e7, 3e5); // near geostationary
    // A day earlier the orbit is numbered too.
    const double day_before = inside - 1.0;
    EXPECT_EQ(KO_Propag_TLE(&o.rec()->propag, &utc, &day_before, pos, vel, acc, &err), 1);
    EXPECT_EQ(KO_Propag_TLE(&o.rec()->propag, &utc, &beyond, pos, vel, acc, &err), -1);
    EXPECT_EQ(KO_Err_stored(pt::kId, pt::kOutOfValidity, &err), 1);
}

} // namespace
