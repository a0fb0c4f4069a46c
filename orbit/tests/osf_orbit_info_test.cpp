// Orbit data of an absolute orbit of an orbit scenario and the time that a
// request by time or by orbit names, on hand-made orbital changes.
#include "ko_global_osf.h"
#include "global_osf/global_osf_ids.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using ko_test::Orbit;
namespace oi = kelvo::ko::orbit_info_osf;

constexpr double kDay = 86400.0;
constexpr double kPeriod = 6035.9284; /* s */
constexpr double kAnx0 = 6210.25, kAnx1 = 6211.75;

/* Mode 3: change 1 from orbit 1 (369 orbits in 26 days), change 2 from orbit
 * 500 at relative orbit 32 of a 43-orbit, 3-day cycle, with a drift of
 * 2 s/day. */
long scenario(long cycle_length, kl_time_id *time_id, ko_orbit_id *orbit_id) {
    ko_orbit_id_rec *r = nullptr;
    if (KO_Orbit_id_alloc(&r) != 0) return -1;
    r->num_rec = 2;
    r->osf = static_cast<kd_osf_rec *>(std::calloc(2, sizeof(kd_osf_rec)));
    r->osf_anx = static_cast<ko_osf_anx_rec *>(std::calloc(2, sizeof(ko_osf_anx_rec)));
    const kd_osf_rec changes[2] = {
        {1, 1, 26, cycle_length, 10.5, 0.0, 10, kAnx0, 0, 0, 20.0, 1, 1, 2, {99999, 0, 0, nullptr}},
        {500, 32, 3, 43, 10.5, 2.0, 10, kAnx1, 0, 0, 350.0, 4, 2, 2, {99999, 0, 0, nullptr}}};
    for (int i = 0; i < 2; ++i) {
        r->osf[i] = changes[i];
        r->osf_anx[i].nodal_period = kPeriod;
        r->osf_anx[i].mean_elements[3] = 100.0 + 200.0 * i;
    }
    r->val_start = kAnx0;
    r->val_stop = 36524.0;
    return ko_test::publish_or_free(r, KO_ORBIT_INIT_OSF_MODE, time_id, orbit_id);
}

TEST(OsfOrbitInfo, RoundingToTheMicrosecondCarriesIntoTheSecond) {
    const struct {
        double seconds, expected_seconds;
    } cases[] = {
        {536544000.9999996, 536544001.0}, /* .9999996 rounds up to the next second */
        {536544000.0000004, 536544000.0},
        {536544000.0000006, 536544000.000001},
        {-0.25, -0.25},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KO_Round_seconds_to_us(c.seconds), c.expected_seconds / kDay) << c.seconds;
}

double to_360(double deg) {
    return deg - 360.0 * std::floor(deg / 360.0);
}

/* Hand-worked values: d orbits after a change the node is d P later, the
 * right ascension d (P / 86400)(0.9856473 + 360 D / (86400 + D)) deg on and
 * the longitude d 360 R / L deg west; one whole cycle brings the longitude
 * back. Relative orbits count on from the change to the end of its first
 * cycle (orbit L = absolute + length - relative), then restart at 1. */
TEST(OsfOrbitInfo, NodesCountedFromTheirChange) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(scenario(369, &t.time.id, &o.id), 0);
    const double rate0 = kPeriod / kDay * 0.9856473;
    const double rate1 = kPeriod / kDay * (0.9856473 + 720.0 / (kDay + 2.0));
    const struct {
        long orbit, change, rel;
        double anx_s, longitude, ra;
        const char *what;
    } cases[] = {
        {1, 1, 1, kAnx0 * kDay, 20.0, 100.0, "first orbit of the first change"},
        {369, 1, 369, kAnx0 * kDay + 368 * kPeriod, to_360(20.0 - 368 * 360.0 * 26 / 369),
         to_360(100.0 + 368 * rate0), "end of its first cycle"},
        {370, 1, 1, kAnx0 * kDay + 369 * kPeriod, 20.0, to_360(100.0 + 369 * rate0),
         "one orbit later, a whole cycle on"},
        {500, 2, 32, kAnx1 * kDay, 350.0, 300.0, "first orbit of the second change"},
        {511, 2, 43, kAnx1 * kDay + 11 * kPeriod, to_360(350.0 - 11 * 360.0 * 3 / 43),
         to_360(300.0 + 11 * rate1), "end of its partial first cycle"},
        {512, 2, 1, kAnx1 * kDay + 12 * kPeriod, to_360(350.0 - 12 * 360.0 * 3 / 43),
         to_360(300.0 + 12 * rate1), "first orbit of its next cycle"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        long change = 0;
        ko_osf_orbit_data data{};
        ko_err_struct err;
        ASSERT_EQ(KO_Orbit_info(&o.id, c.orbit, &change, &data, &err), 0);
        EXPECT_EQ(change, c.change);
        EXPECT_EQ(data.rel_orbit, c.rel);
        /* Rounded to the microsecond: within half a microsecond and the
         * double's resolution (6e-8 s) of the exact node. */
        EXPECT_NEAR(data.anx_time * kDay, c.anx_s, 6e-7);
        EXPECT_NEAR(data.anx_longitude, c.longitude, 1e-9);
        EXPECT_NEAR(data.anx_ra, c.ra, 1e-9);
    }
}

/* Before the first change, and a change of no orbits per cycle, are refused. */
TEST(OsfOrbitInfo, OrbitsOutsideTheScenarioAreRefused) {
    ko_test::Time t;
    Orbit o, empty_cycle;
    ASSERT_EQ(scenario(369, &t.time.id, &o.id), 0);
    ASSERT_EQ(scenario(0, &t.time.id, &empty_cycle.id), 0);
    long change = -1;
    ko_osf_orbit_data data{};
    ko_err_struct err;
    EXPECT_EQ(KO_Orbit_info(&o.id, 0, &change, &data, &err), -1);
    EXPECT_EQ(KO_Err_stored(oi::kId, oi::kOutOfRange, &err), 1);
    EXPECT_EQ(KO_Orbit_info(&empty_cycle.id, 10, &change, &data, &err), -1);
    EXPECT_EQ(KO_Err_stored(oi::kId, oi::kOutOfRange, &err), 1);
    EXPECT_EQ(change, -1);
}

/* Times pass through the time id; orbit positions go through the orbit
 * numbering and the orbit-to-time conversion. */
TEST(OsfOrbitInfo, TimeOfARequestByTimeOrByOrbit) {
    ko_test::Time t;
    Orbit o;
    ASSERT_EQ(scenario(369, &t.time.id, &o.id), 0);
    double time = 0.0;
    ko_time_spec spec{0, 0, 6210.5, 0, 0, 0, 0, 0};
    ASSERT_EQ(KO_Time_of_spec(&o.id, &spec, 1, &time), 0);
    EXPECT_NEAR(time, 6210.5 - 37.0 / kDay, 1e-6 / kDay) << "TAI-UTC 37 s";
    spec = {1, 0, 0.0, 0, 500, 0, 60, 500000};
    ASSERT_EQ(KO_Time_of_spec(&o.id, &spec, 0, &time), 0);
    EXPECT_NEAR(time, kAnx1 + 60.5 / kDay, 1e-6 / kDay);
    spec = {1, 0, 0.0, 1, 32, 4, 0, 0}; /* relative orbit 32 of cycle 4: orbit 500 */
    ASSERT_EQ(KO_Time_of_spec(&o.id, &spec, 0, &time), 0);
    EXPECT_NEAR(time, kAnx1, 1e-6 / kDay);
    for (ko_time_spec bad :
         {ko_time_spec{3, 0, 6210.5, 0, 0, 0, 0, 0}, ko_time_spec{1, 0, 0.0, 2, 500, 0, 0, 0},
          ko_time_spec{1, 0, 0.0, 0, 0, 0, 0, 0}})
        EXPECT_EQ(KO_Time_of_spec(&o.id, &bad, 0, &time), -1) << bad.kind << bad.orbit_type;
}

} // namespace
