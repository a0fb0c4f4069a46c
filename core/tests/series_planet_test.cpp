// Heliocentric planets 1 to 8 from their mean elements.
#include "kelvo_lib_errors.h"
#include "kl_series.h"
#include "series_support.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using ks::dist;
using ks::norm;

// ERFA's eraPlan94 evaluates the same theory (its velocities per day). The
// two differ by rounding, ERFA's reduction of two angles into +-pi, and the
// Gaussian constant per second taken as 1.99098367477e-7 here against
// 0.01720209895 / 86400 in ERFA (7.4e-13 relative): 1e-12 relative covers them.
TEST(SeriesPlanet, MatchesErfaForEveryPlanetOverTwoMillennia) {
    for (int np = 1; np <= 8; ++np) {
        for (double years = -1000.0; years <= 1000.0; years += 83.0) {
            const double mjd = 51544.5 + years * 365.25 + 0.37 * np;
            double pv[6];
            long jstat = 99;
            ASSERT_EQ(KL_SlaPlanet(mjd, np, pv, &jstat), 0);
            double ref[2][3];
            const int rstat = eraPlan94(2400000.5, mjd, np, ref);
            for (double &v : ref[1])
                v /= 86400.0;
            EXPECT_LE(dist(pv, ref[0]) / norm(ref[0]), 1e-12) << np << " " << years;
            EXPECT_LE(dist(pv + 3, ref[1]) / norm(ref[1]), 1e-12) << np << " " << years;
            EXPECT_EQ(jstat, rstat) << np << " " << years;
        }
    }
}

// The published check values; the tolerances are those of the routine's own
// test program (measured agreements 2.3e-12 AU and 4.7e-19 AU/s).
TEST(SeriesPlanet, PublishedCheckValues) {
    struct Case {
        double mjd;
        long np, jstat;
        double pv[6];
        double vel_tol;
    } cases[] = {
        {-320000.0,
         3,
         1,
         {0.9308038666827242603, 0.3258319040252137618, 0.1422794544477122021,
          -7.441503423889371696e-8, 1.699734557528650689e-7, 7.415505123001430864e-8},
         1e-17},
        {43999.9,
         1,
         0,
         {0.2945293959257422246, -0.2452204176601052181, -0.1615427700571978643,
          1.636421147459047057e-7, 2.252949422574889753e-7, 1.033542799062371839e-7},
         1e-18},
    };
    for (const Case &c : cases) {
        double pv[6];
        long jstat = 99;
        ASSERT_EQ(KL_SlaPlanet(c.mjd, c.np, pv, &jstat), 0);
        EXPECT_EQ(jstat, c.jstat) << c.mjd;
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(pv[i], c.pv[i], 1e-11) << c.mjd << " " << i;
        for (int i = 3; i < 6; ++i)
            EXPECT_NEAR(pv[i], c.pv[i], c.vel_tol) << c.mjd << " " << i;
    }
}

TEST(SeriesPlanet, PlanetOutsideOneToEightGivesStatusMinusOneAndZeros) {
    for (long np : {0L, 9L, -3L}) {
        double pv[6] = {1, 2, 3, 4, 5, 6};
        long jstat = 99;
        EXPECT_EQ(KL_SlaPlanet(51544.5, np, pv, &jstat), 0);
        EXPECT_EQ(jstat, -1) << np;
        for (double v : pv)
            EXPECT_EQ(v, 0.0) << np;
    }
}

// Far outside the theory's span the element polynomials leave the ellipse
// (Mercury's eccentricity is about -280 after ten thousand millennia); a date
// that is not a number gives no elements at all. Both are refused and leave
// the output as it was; the message is written in verbose mode.
TEST(SeriesPlanet, ElementsThatGiveNoEllipseAreRefused) {
    const double dates[] = {51544.5 + 365250.0 * 1e4, std::numeric_limits<double>::quiet_NaN()};
    for (double mjd : dates) {
        double pv[6] = {7, 7, 7, 7, 7, 7};
        long jstat = 99;
        EXPECT_LT(KL_SlaPlanet(mjd, 1, pv, &jstat), 0) << mjd;
        for (double v : pv)
            EXPECT_EQ(v, 7.0) << mjd;
    }
    double pv[6];
    long jstat;
    kl_verbose();
    testing::internal::CaptureStderr();
    KL_SlaPlanet(dates[0], 1, pv, &jstat);
    const std::string text = testing::internal::GetCapturedStderr();
    kl_silent();
    EXPECT_EQ(text, "KELVO_LIB >>> ERROR in KL_SlaPlanet: Internal computation error # 1\n");
}

} // namespace
