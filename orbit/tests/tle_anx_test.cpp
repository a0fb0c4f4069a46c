/* Ascending node of a two-line element set. */
#include "tle_support.h"

#include <gtest/gtest.h>

namespace {

/* z (m) and vz (m/s) of the model at a UTC time. */
void z_at(const ko_tle_elements &el, long mode, double utc, double &z, double &vz) {
    double r[3];
    double v[3];
    const double t = (utc - el.epoch) * 1440.0;
    if (mode == KO_TLE_MODE_SGP4) {
        KO_Sgp4(t, &el, r, v);
    } else {
        ASSERT_EQ(KO_Sdp4(t, &el, r, v), 0);
    }
    z = r[2];
    vz = v[2];
}

/* Every spot-5 set: the node found lies at or before the epoch and less than
 * one orbit duration before it (73 of the epochs sit just before a node, whose
 * predecessor is nearly a whole orbit back); the duration is the nodal period,
 * within 0.5 % of 2 pi / n0 at 820 km, sun-synchronous. Both ends are
 * ascending crossings: z within 5 mm (the ANX time in days resolves about
 * 0.2 us) and vz > 0. */
TEST(TleAnx, EverySpot5SetHasItsNodeWithinAnOrbitBeforeTheEpoch) {
    const auto sets = ko_test::read_sets("spot-5.tle");
    ASSERT_EQ(sets.size(), 250u);
    int just_before_a_node = 0;
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const ko_tle_elements &el = sets[k];
        double anx = 0.0;
        double duration = 0.0;
        ASSERT_EQ(KO_Tle_find_anx(&el, KO_TLE_MODE_SGP4, &anx, &duration), 0) << "set " << k;
        const double period_s = 2.0 * M_PI / el.mean_motion * 60.0;
        EXPECT_NEAR(duration, period_s, 0.005 * period_s) << "set " << k;
        EXPECT_LE(anx, el.epoch + 2.88e-5 / 1440.0) << "set " << k;
        EXPECT_GT(anx, el.epoch - duration / 86400.0) << "set " << k;
        if (el.epoch - anx > 0.9 * duration / 86400.0) ++just_before_a_node;
        double z = 0.0;
        double vz = 0.0;
        z_at(el, KO_TLE_MODE_SGP4, anx, z, vz);
        EXPECT_LT(std::fabs(z), 5e-3) << "set " << k;
        EXPECT_GT(vz, 0.0) << "set " << k;
        z_at(el, KO_TLE_MODE_SGP4, anx + duration / 86400.0, z, vz);
        EXPECT_LT(std::fabs(z), 5e-3) << "set " << k;
        EXPECT_GT(vz, 0.0) << "set " << k;
    }
    EXPECT_GT(just_before_a_node, 0);
}

/* Deep-space sets through SDP4: synchronous, GPS-like, and three Molniya-type
 * orbits (e 0.69 to 0.75) on which the quarter-period search alone lands 20
 * orbits away, finds one node twice or gives up; another orbit mode is
 * refused. */
TEST(TleAnx, DeepSpaceSetsAndOtherModes) {
    auto sets = ko_test::read_named_sets("resonant.tle");
    for (const auto &s : ko_test::read_named_sets("tle_states.tle"))
        if (s.name == "28129" || s.name == "21897" || s.name == "22674") sets.push_back(s);
    ASSERT_EQ(sets.size(), 5u);
    for (const auto &s : sets) {
        double anx = 0.0;
        double duration = 0.0;
        ASSERT_EQ(KO_Tle_find_anx(&s.el, KO_TLE_MODE_SDP4, &anx, &duration), 0) << s.name;
        const double period_s = 2.0 * M_PI / s.el.mean_motion * 60.0;
        EXPECT_NEAR(duration, period_s, 0.01 * period_s) << s.name;
        EXPECT_LE(anx, s.el.epoch + 2.88e-5 / 1440.0) << s.name;
        EXPECT_GT(anx, s.el.epoch - duration / 86400.0) << s.name;
        double z = 0.0;
        double vz = 0.0;
        z_at(s.el, KO_TLE_MODE_SDP4, anx, z, vz);
        EXPECT_LT(std::fabs(z), 5e-3) << s.name;
        EXPECT_GT(vz, 0.0) << s.name;
    }
    double anx = -1.0;
    double duration = -1.0;
    for (long mode : {0L, 11L, 39L, 42L}) {
        EXPECT_EQ(KO_Tle_find_anx(&sets[0].el, mode, &anx, &duration), -1) << mode;
    }
    EXPECT_EQ(anx, -1.0);
    EXPECT_EQ(duration, -1.0);
}

} // namespace
