// FK4 <-> FK5 catalogue conversion against ERFA's implementation of the same
// published algorithm (Standish 1982 matrices, E-terms of aberration).
#include "kl_frames.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kArcsecPerRad = 206264.80624709636;
constexpr double kCentury = 3155814976.32; // s
constexpr double kAuKm = 149597870.0;

struct Star {
    double ra, dec;   // rad
    double dra, ddec; // rad per year, d(ra)/dt
    double parallax;  // arcsec
    double rv;        // km/s
};

constexpr Star kStars[] = {
    {1.2, 0.5, 1.0e-7, -2.0e-7, 0.1, 20.0},
    {5.9, -1.1, -3.0e-6, 4.0e-7, 0.75, -80.0},
    {0.01, 1.3, 0.0, 0.0, 0.0, 0.0}, // zero parallax: radial velocity passes through
    {3.3, -0.2, 2.0e-8, 1.0e-8, 0.002, 5.0},
};

double to_erfa_rate(double per_century) {
    return per_century / 100;
}

// Positions against ERFA's FK4 -> FK5 and back. ERFA follows the Explanatory
// Supplement (1992) revision of the matrices, which moves a position by up to
// ~1e-7 rad (20 mas) against the Standish/Aoki matrices used here.
TEST(Fk, PositionsFollowErfaWithinTheMatrixRevision) {
    for (const Star &s : kStars) {
        double r[6], o[6];
        eraFk425(s.ra, s.dec, s.dra, s.ddec, s.parallax, s.rv, &r[0], &r[1], &r[2], &r[3], &r[4],
                 &r[5]);
        KL_Fk4_to_fk5(nullptr, s.ra, s.dec, s.dra * 100, s.ddec * 100, s.rv * kCentury / kAuKm,
                      s.parallax / kArcsecPerRad, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
        EXPECT_NEAR(o[0], r[0], 1e-7);
        EXPECT_NEAR(o[1], r[1], 1e-7);
        EXPECT_NEAR(to_erfa_rate(o[3]), r[3], 2e-9); // rad per year
        eraFk524(s.ra, s.dec, s.dra, s.ddec, s.parallax, s.rv, &r[0], &r[1], &r[2], &r[3], &r[4],
                 &r[5]);
        KL_Fk5_to_fk4(nullptr, s.ra, s.dec, s.dra * 100, s.ddec * 100, s.rv * kCentury / kAuKm,
                      s.parallax / kArcsecPerRad, &o[0], &o[1], &o[2], &o[3], &o[4], &o[5]);
        EXPECT_NEAR(o[0], r[0], 1e-7);
        EXPECT_NEAR(o[1], r[1], 1e-7);
    }
}

// EM and EMI are inverse to each other; the E-terms are removed exactly and
// added back in one pass of the iteration, so a round trip returns the entry:
// angles and rates to 1e-9, parallax to 1e-10 and radial velocity to 1e-6
// (relative), the E-terms entering the two directions' magnitudes differently.
TEST(Fk, RoundTripReturnsTheEntry) {
    for (const Star &s : kStars) {
        const double in[6] = {s.ra,
                              s.dec,
                              s.dra * 100,
                              s.ddec * 100,
                              s.rv * kCentury / kAuKm,
                              s.parallax / kArcsecPerRad};
        double m[6], b[6];
        KL_Fk4_to_fk5(nullptr, in[0], in[1], in[2], in[3], in[4], in[5], &m[0], &m[1], &m[2], &m[3],
                      &m[4], &m[5]);
        KL_Fk5_to_fk4(nullptr, m[0], m[1], m[2], m[3], m[4], m[5], &b[0], &b[1], &b[2], &b[3],
                      &b[4], &b[5]);
        EXPECT_NEAR(b[0], in[0], 1e-11);
        EXPECT_NEAR(b[1], in[1], 1e-11);
        EXPECT_NEAR(b[2], in[2], 1e-9 * std::fabs(in[2]) + 1e-12);
        EXPECT_NEAR(b[3], in[3], 1e-9 * std::fabs(in[3]) + 1e-12);
        EXPECT_NEAR(b[4], in[4], 1e-6 * std::fabs(in[4]) + 1e-12);
        EXPECT_NEAR(b[5], in[5], 1e-10 * in[5]);
        EXPECT_TRUE(in[5] != 0.0 || m[4] == in[4]); // zero parallax: radial velocity kept
    }
}

} // namespace
