// The default Roraz, Moon and planet models of the model id: their time
// checks, frames, units and errors.
#include "kl_model.h"
#include "series_support.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kAuM = 1.496e11; // the models' own metres per AU

using kelvo::CsState;
using ks::dist;
using ks::holds_only;
using ks::norm;

struct TimeCase {
    const char *what;
    int scale, format;
    long code; // -1: accepted
};

// Scale 1 is TDB and 2 is read as 1; every other scale, and every format but
// days since 2000, is refused before the series run.
constexpr TimeCase kTimes[] = {
    {"TDB", 1, 3, -1},
    {"scale 2 as TDB", 2, 3, -1},
    {"UTC", 5, 3, 0},
    {"TAI", 3, 3, 0},
    {"UT1", 4, 3, 0},
    {"GPS", 6, 3, 0},
    {"scale 0", 0, 3, 0},
    {"Julian day", 1, 1, 1},
    {"days since 1950", 1, 2, 1},
    {"scale before format", 5, 1, 0},
};

TEST(RorazModel, TimeChecks) {
    for (const TimeCase &c : kTimes) {
        const kl_cs_time t{c.scale, c.format, 1234.5};
        CsState bar, hel;
        kl_err_struct err;
        const long st = KL_Roraz(&t, bar.get(), hel.get(), &err);
        if (c.code < 0) {
            EXPECT_EQ(st, 0) << c.what;
            EXPECT_EQ(err.count, 0) << c.what;
        } else {
            EXPECT_EQ(st, -1) << c.what;
            EXPECT_TRUE(holds_only(err, 42, c.code)) << c.what;
            EXPECT_EQ(bar.p[1], 0.0) << c.what << ": nothing written";
        }
    }
}

// Against ERFA's eraEpv00 (BCRS, DE405 fit) at the same TDB instants: the
// series are good to 2500 km heliocentric and 15000 km barycentric over
// 1900-2100; a wrong date origin by one day would be off by 2.6e6 km.
TEST(RorazModel, BarycentricAndHeliocentricStatesInMetres) {
    for (double day = -18262.0; day <= 36524.0; day += 997.3) {
        const kl_cs_time t{1, 3, day};
        CsState bar, hel;
        bar.a[1] = 42.0;
        kl_err_struct err;
        ASSERT_EQ(KL_Roraz(&t, bar.get(), hel.get(), &err), 0);
        EXPECT_EQ(bar.s.frame, BAR_MEAN_2000);
        EXPECT_EQ(hel.s.frame, HEL_MEAN_2000);
        EXPECT_EQ(bar.s.vec.order, 1);
        EXPECT_EQ(bar.a[1], 42.0) << "the acceleration is left as it was";
        double h[2][3], b[2][3];
        eraEpv00(2451544.5, day, h, b);
        double hm[3], bm[3], hv[3];
        for (int i = 0; i < 3; ++i) {
            hm[i] = h[0][i] * kAuM;
            bm[i] = b[0][i] * kAuM;
            hv[i] = h[1][i] * kAuM / 86400.0;
        }
        EXPECT_LE(dist(hel.p + 1, hm), 2500e3) << day;
        EXPECT_LE(dist(bar.p + 1, bm), 15000e3) << day;
        EXPECT_LE(dist(hel.v + 1, hv), 0.7) << day;
    }
}

TEST(MoonModel, TimeChecks) {
    for (const TimeCase &c : kTimes) {
        const kl_cs_time t{c.scale, c.format, -400.25};
        CsState moon;
        kl_err_struct err;
        const long st = KL_Moon_PosVel(&t, moon.get(), &err);
        EXPECT_EQ(st, c.code < 0 ? 0 : -1) << c.what;
        if (c.code >= 0) {
            EXPECT_TRUE(holds_only(err, 44, c.code)) << c.what;
        }
    }
}

// Against ERFA's eraMoon98 (GCRS) carried to the mean equator of date with the
// IAU 1976 precession: the truncated theory is good to 20 arcsec and 60 km.
TEST(MoonModel, GeocentricMoonOfDateInMetres) {
    for (double day = -18262.0; day <= 18262.0; day += 311.7) {
        const kl_cs_time t{1, 3, day};
        CsState moon;
        kl_err_struct err;
        ASSERT_EQ(KL_Moon_PosVel(&t, moon.get(), &err), 0);
        EXPECT_EQ(moon.s.frame, MEAN_DATE);
        EXPECT_EQ(moon.s.vec.order, 1);
        double ref[2][3], p[3][3], mean[3];
        eraMoon98(2451544.5, day, ref);
        eraPmat76(2451544.5, day, p);
        eraRxp(p, ref[0], mean);
        for (double &x : mean)
            x *= kAuM;
        double cross[3];
        eraPxp(moon.p + 1, mean, cross);
        EXPECT_LE(std::atan2(norm(cross), eraPdp(moon.p + 1, mean)) * 206264.806, 20.0) << day;
        EXPECT_NEAR(norm(moon.p + 1), norm(mean), 60e3) << day;
        EXPECT_NEAR(norm(moon.v + 1), 1.0e3, 0.15e3) << day;
    }
}

// Against ERFA's eraPlan94 at the same instants (1e-12 relative, as the
// series): the MJD origin and the metre scale are the model's own.
TEST(PlanetModel, HeliocentricPlanetsInMetres) {
    for (long np = 1; np <= 8; ++np) {
        const double day = -9000.0 + 2500.0 * np;
        const kl_cs_time t{1, 3, day};
        CsState pl;
        kl_err_struct err;
        ASSERT_EQ(KL_Planets(np, &t, pl.get(), &err), 0) << np;
        EXPECT_EQ(pl.s.frame, HEL_MEAN_2000);
        double ref[2][3];
        eraPlan94(2451544.5, day, static_cast<int>(np), ref);
        for (int i = 0; i < 3; ++i) {
            ref[0][i] *= kAuM;
            ref[1][i] *= kAuM / 86400.0;
        }
        EXPECT_LE(dist(pl.p + 1, ref[0]), 1e-12 * norm(ref[0])) << np;
        EXPECT_LE(dist(pl.v + 1, ref[1]), 1e-12 * norm(ref[1])) << np;
    }
}

TEST(PlanetModel, RefusalsAndWarnings) {
    const kl_cs_time tdb{1, 3, 100.0};
    for (long np : {0L, 9L}) {
        CsState pl;
        pl.p[1] = 5.0;
        kl_err_struct err;
        EXPECT_EQ(KL_Planets(np, &tdb, pl.get(), &err), -1) << np;
        EXPECT_TRUE(holds_only(err, 45, 2)) << np;
        EXPECT_EQ(pl.p[1], 5.0) << "output untouched";
    }
    // The time is checked as for the Roraz and the Moon (codes 0 and 1).
    for (const TimeCase &c : kTimes) {
        const kl_cs_time t{c.scale, c.format, 100.0};
        CsState pl;
        kl_err_struct err;
        EXPECT_EQ(KL_Planets(3, &t, pl.get(), &err), c.code < 0 ? 0 : -1) << c.what;
        if (c.code >= 0) {
            EXPECT_TRUE(holds_only(err, 45, c.code)) << c.what;
        }
    }
    {
        // Beyond a millennium from J2000: a warning, the state still filled.
        const kl_cs_time far{1, 3, -500000.0};
        CsState pl;
        kl_err_struct err;
        EXPECT_EQ(KL_Planets(4, &far, pl.get(), &err), 1);
        EXPECT_TRUE(holds_only(err, 45, 3));
        EXPECT_GT(norm(pl.p + 1), 1.3e11);
    }
    {
        // So far that the elements give no ellipse: the series' failure.
        const kl_cs_time absurd{1, 3, 365250.0e4};
        CsState pl;
        kl_err_struct err;
        EXPECT_EQ(KL_Planets(1, &absurd, pl.get(), &err), -1);
        EXPECT_TRUE(holds_only(err, 45, 5));
    }
}

} // namespace
