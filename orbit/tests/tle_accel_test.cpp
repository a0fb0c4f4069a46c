/* Accelerations of the two-line element models against central gravity. */
#include "tle_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr double kGm = 398600.8e9; /* m3/s2, the models' WGS-72 value */

/* |a + GM r / r^3|, m/s2: what J2 and drag leave. */
double off_central(const double r[3], const double a[3]) {
    const double rr = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    double g[3];
    for (int k = 0; k < 3; ++k)
        g[k] = -kGm * r[k] / (rr * rr * rr);
    return ko_test::distance(a, g);
}

/* On spot-5's first set the report's Kepler loop changes its iteration count
 * at 26.5174 min, where the state jumps by about 7 m: a difference of those
 * states over 1 ms would be metres per second squared off. The acceleration
 * stays within 0.05 m/s2 of central gravity (J2 alone gives about 0.03 at
 * 800 km) every 0.5 ms across it. */
TEST(TleAcceleration, Sgp4IsSmoothAcrossAKeplerSwitch) {
    const auto sets = ko_test::read_sets("spot-5.tle");
    ASSERT_EQ(sets.size(), 250u);
    const ko_tle_elements &el = sets[0];
    const double step = 0.5e-3 / 60.0;
    double largest_jump = 0.0;
    double previous[3];
    double v[3];
    KO_Sgp4(26.5174 - 21 * step, &el, previous, v);
    for (int k = -20; k <= 20; ++k) {
        const double t = 26.5174 + k * step;
        double r[3];
        KO_Sgp4(t, &el, r, v);
        largest_jump = std::fmax(largest_jump, ko_test::distance(r, previous));
        std::copy(r, r + 3, previous);
        double a[3];
        KO_Sgp4_acceleration(t, &el, a);
        EXPECT_LT(off_central(r, a), 0.05) << t;
        const double norm = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        EXPECT_NEAR(norm, 7.72, 0.05) << t;
    }
    /* 0.5 ms of motion is 3.7 m; the switch adds the report's 7 m jump. */
    EXPECT_GT(largest_jump, 8.0);
}

/* A GPS-like deep-space set (12-hour, e = 0.005): central gravity to 2e-4
 * m/s2 (J2 gives 5e-5, Sun and Moon 5e-6 at 26600 km). */
TEST(TleAcceleration, Sdp4FollowsCentralGravity) {
    const ko_tle_elements *el = nullptr;
    const auto sets = ko_test::read_named_sets("tle_states.tle");
    for (const auto &s : sets)
        if (s.name == "28129") el = &s.el;
    ASSERT_NE(el, nullptr);
    for (double t : {0.0, 100.0, 333.3, 1440.0, -2000.0}) {
        double r[3];
        double v[3];
        double a[3];
        ASSERT_EQ(KO_Sdp4(t, el, r, v), 0);
        ASSERT_EQ(KO_Sdp4_acceleration(t, el, a), 0);
        EXPECT_LT(off_central(r, a), 2e-4) << t;
    }
}

} // namespace
