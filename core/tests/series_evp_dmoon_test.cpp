// The Roraz's barycentric and heliocentric state and the geocentric Moon.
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
using ks::mat_vec;
using ks::norm;

constexpr double kAuM = 1.495978707e11; // IAU 2012 astronomical unit (m), for reading km

struct Evp {
    double vb[3], pb[3], vh[3], ph[3];
    long status;
};

Evp evp(double mjd, double deqx) {
    Evp e;
    e.status = KL_SlaEvp(mjd, deqx, e.vb, e.pb, e.vh, e.ph);
    return e;
}

// The routine's published check value. It was computed with every step in
// double: the binary32 steps kept here move the positions by up to 2.3e-9 AU
// and the velocities by 3.9e-16 AU/s from it, inside the 1e-8 AU and 1e-15 AU/s
// allowed. A difference in DPB far below 1e-10 AU would mean the binary32
// steps were evaluated in double (1.4e-12 AU measured that way).
TEST(SeriesEvp, PublishedCheckValue) {
    const Evp e = evp(50100.0, 1990.0);
    ASSERT_EQ(e.status, 0);
    const double vb[3] = {-1.807210068604058436e-7, -8.385891022440320e-8, -3.635846882638055e-8};
    const double pb[3] = {-0.4515615297360333, 0.8103788166239596, 0.3514505204144827};
    const double vh[3] = {-1.806354061156890855e-7, -8.383798678086174e-8, -3.635185843644782e-8};
    const double ph[3] = {-0.4478571659918565, 0.8036439916076232, 0.3484298459102053};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(e.vb[i], vb[i], 1e-15) << i;
        EXPECT_NEAR(e.pb[i], pb[i], 1e-8) << i;
        EXPECT_NEAR(e.vh[i], vh[i], 1e-15) << i;
        EXPECT_NEAR(e.ph[i], ph[i], 1e-8) << i;
    }
    EXPECT_GT(dist(e.pb, pb), 1e-10) << "binary32 steps evaluated in double?";
}

// Against ERFA's eraEpv00 (fitted to DE405, BCRS) over 1900-2100, every 73 days.
// The series' own accuracy sets the bounds; the measured maxima are 1908 km
// heliocentric, 12447 km barycentric and 0.56 m/s, allowed 2500 km, 15000 km
// and 0.7 m/s. Mean of date (deqx 0) against ERFA's IAU 1976 precession of
// the same: 1715 km measured over 1950-2050, allowed 2500 km.
TEST(SeriesEvp, AgreesWithErfaToTheSeriesAccuracy) {
    for (double mjd = 15020.0; mjd <= 88069.0; mjd += 73.0) {
        const Evp e = evp(mjd, 2000.0);
        ASSERT_EQ(e.status, 0) << mjd;
        double h[2][3], b[2][3];
        eraEpv00(2400000.5, mjd, h, b);
        for (int i = 0; i < 3; ++i) {
            h[1][i] /= 86400.0; // AU per day to AU per second
            b[1][i] /= 86400.0;
        }
        EXPECT_LE(dist(e.ph, h[0]) * kAuM, 2500e3) << mjd;
        EXPECT_LE(dist(e.pb, b[0]) * kAuM, 15000e3) << mjd;
        EXPECT_LE(dist(e.vh, h[1]) * kAuM, 0.7) << mjd;
        EXPECT_LE(dist(e.vb, b[1]) * kAuM, 0.7) << mjd;

        if (mjd >= 33282.0 && mjd <= 69807.0) {
            const Evp d = evp(mjd, 0.0);
            double p[3][3], hd[3];
            eraPmat76(2400000.5, mjd, p);
            mat_vec(p, h[0], hd);
            EXPECT_LE(dist(d.ph, hd) * kAuM, 2500e3) << mjd;
        }
    }
}

// The Roraz-Moon barycentre's eccentricity polynomial passes 1 about 3000
// centuries from 1900; a date that is not a number gives no orbit either. Both
// are refused, leave the outputs as they were, and say so in verbose mode only.
TEST(SeriesEvp, NoEllipseIsRefused) {
    for (double mjd : {15019.5 + 3000.0 * 36525.0, std::numeric_limits<double>::quiet_NaN()}) {
        double v[4][3] = {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}};
        testing::internal::CaptureStderr();
        EXPECT_LT(KL_SlaEvp(mjd, 2000.0, v[0], v[1], v[2], v[3]), 0) << mjd;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "silent by default";
        for (auto &row : v)
            for (double x : row)
                EXPECT_EQ(x, 5.0) << mjd;
    }
    double v[4][3];
    kl_verbose();
    testing::internal::CaptureStderr();
    KL_SlaEvp(15019.5 + 3000.0 * 36525.0, 2000.0, v[0], v[1], v[2], v[3]);
    const std::string text = testing::internal::GetCapturedStderr();
    kl_silent();
    EXPECT_EQ(text, "KELVO_LIB >>> ERROR in KL_SlaEvp: Internal computation error # 1\n");
}

// Against ERFA's eraMoon98 (Meeus 1998 with the ELP2000-82B terms, GCRS), the
// Moon series rotated from the mean equator of date to J2000 with its own
// precession, on 4001 dates evenly over 1950-2050. An independent evaluation of
// the same series measured at most 12.6 arcsec, 45.1 km and 0.26 m/s there; the
// maxima must come out the same, within 0.1 arcsec, 0.1 km and 0.01 m/s. The
// truncated theory alone would allow 20 arcsec and 60 km, but that bound also
// passes a series with its FK5 equinox correction reversed (14.0 arcsec).
TEST(SeriesDmoon, AgreesWithErfaToTheTheoryAccuracy) {
    double max_angle = 0.0, max_dist = 0.0, max_speed = 0.0;
    for (int k = 0; k <= 4000; ++k) {
        const double mjd = 33282.0 + k * (36525.0 / 4000.0);
        double pv[6];
        ASSERT_EQ(KL_SlaDmoon(mjd, pv), 0);
        double p[3][3], pos[3], vel[3];
        KL_SlaPrec(2000.0 + (mjd - 51544.5) / 365.25, 2000.0, p);
        mat_vec(p, pv, pos);
        mat_vec(p, pv + 3, vel);
        double ref[2][3];
        eraMoon98(2400000.5, mjd, ref);
        double dv[3];
        for (int i = 0; i < 3; ++i)
            dv[i] = vel[i] * 86400.0 - ref[1][i]; // AU per day
        max_angle = std::fmax(max_angle, ks::angle(pos, ref[0]) * ks::kArcsecPerRad);
        max_dist = std::fmax(max_dist, std::fabs(norm(pos) - norm(ref[0])) * kAuM);
        max_speed = std::fmax(max_speed, norm(dv) * kAuM / 86400.0);
    }
    EXPECT_NEAR(max_angle, 12.6, 0.1);
    EXPECT_NEAR(max_dist, 45.1e3, 0.1e3);
    EXPECT_NEAR(max_speed, 0.26, 0.01);
}

// The velocity is the series' own derivative: a central difference of the
// positions over +-0.001 day agrees to 3.3e-8 relative (the obliquity and the
// equinox correction are held fixed in the derivative); allowed 1e-7.
TEST(SeriesDmoon, VelocityIsTheDerivativeOfThePosition) {
    const double h = 0.001;
    for (double mjd = 15020.0; mjd <= 88069.0; mjd += 1009.7) {
        double pv[6], lo[6], hi[6];
        KL_SlaDmoon(mjd, pv);
        KL_SlaDmoon(mjd - h, lo);
        KL_SlaDmoon(mjd + h, hi);
        double diff[3];
        for (int i = 0; i < 3; ++i)
            diff[i] = (hi[i] - lo[i]) / (2.0 * h * 86400.0);
        EXPECT_LE(dist(pv + 3, diff) / norm(pv + 3), 1e-7) << mjd;
        // Between perigee and apogee (356 000 to 407 000 km), about 1 km/s.
        EXPECT_GT(norm(pv) * kAuM, 3.55e8) << mjd;
        EXPECT_LT(norm(pv) * kAuM, 4.08e8) << mjd;
        EXPECT_NEAR(norm(pv + 3) * kAuM, 1.0e3, 0.15e3) << mjd;
    }
}

} // namespace
