/* Sidereal angle and angle helpers of the two-line element models. */
#include "ko_tle.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

/* ERFA's eraGmst82 evaluates the same IAU 1982 expression with the polynomial
 * at the instant itself rather than at the preceding 0h UT; the quadratic and
 * cubic terms differ within a day by under 3e-6 s of time (2e-10 rad), so the
 * two agree to 1e-9 rad over 1950-2100. */
TEST(TleAngles, GmstAgreesWithErfa) {
    constexpr double dates[] = {2433281.5, 2433282.25, 2444239.5,         2451544.5,
                                2451545.0, 2451545.75, 2455197.123456789, 2460000.999999,
                                2469807.5, 2488069.25};
    for (double jd : dates) {
        double day50 = 0.0;
        const double ours = KO_Gmst(jd, &day50);
        const double split = std::floor(jd);
        double diff = std::fabs(ours - eraGmst82(split, jd - split));
        diff = std::fmin(diff, kTwoPi - diff);
        EXPECT_LT(diff, 1e-9) << jd;
        EXPECT_GE(ours, 0.0);
        EXPECT_LT(ours, kTwoPi);
        EXPECT_EQ(day50, jd - 2433281.5);
    }
    double day50 = 0.0;
    EXPECT_NEAR(KO_Gmst(2451545.0, &day50) * 180.0 / M_PI, 280.46061837, 1e-8);
    EXPECT_EQ(day50, 18263.5);
}

TEST(TleAngles, ReductionsStayInTheirRange) {
    struct Case {
        double in;
        double out;
    };
    /* fmod2p: negative angles come up, whole turns and a hair below 0 give 0. */
    constexpr Case fmod2p[] = {
        {0.0, 0.0},     {1.0, 1.0},          {-1.0, kTwoPi - 1.0}, {kTwoPi, 0.0},
        {-kTwoPi, 0.0}, {7.0, 7.0 - kTwoPi}, {-1e-300, 0.0},       {100.0 * kTwoPi + 0.5, 0.5}};
    for (const Case &c : fmod2p) {
        const double r = KO_Fmod2p(c.in);
        EXPECT_NEAR(r, c.out, 1e-12) << c.in;
        EXPECT_GE(r, 0.0) << c.in;
        EXPECT_LT(r, kTwoPi) << c.in;
    }
    EXPECT_EQ(KO_Modulus(-7.5, 2.0), 0.5);
    EXPECT_EQ(KO_Modulus(7.5, 2.0), 1.5);
    /* actan: quadrants, and the tiny negative angle that would round onto 2 pi. */
    struct Atan {
        double y, x, out;
    };
    constexpr Atan actan[] = {{0.0, 1.0, 0.0},           {1.0, 0.0, M_PI / 2},
                              {0.0, -1.0, M_PI},         {-1.0, 0.0, 3 * M_PI / 2},
                              {-1.0, 1.0, 7 * M_PI / 4}, {-1e-300, 1.0, 0.0}};
    for (const Atan &c : actan) {
        const double r = KO_Actan(c.y, c.x);
        EXPECT_NEAR(r, c.out, 1e-15) << c.y << " " << c.x;
        EXPECT_LT(r, kTwoPi);
    }
}

} // namespace
