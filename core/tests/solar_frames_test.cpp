// The Sun, star and light-time models, which change frames through the frame
// engine: their states against ERFA and against the engine's own inverse.
#include "kl_change_cs.h"
#include "kl_frames.h"
#include "kl_solar.h"
#include "series_support.h"
#include "time_support.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using kelvo::CsState;
using ks::angle;
using ks::dist;
using ks::holds_only;

constexpr double kAuM = 1.496e11;         // the models' own metres per AU
constexpr double kC = 299792458.0;        // m/s
constexpr double kAuLightDay = 0.0057755; // light time of 1 AU in the star model (days)

// Daily rows 6000-6010 (June 2016): TAI-UTC 36 s, UT1-UTC 0.3 s, no pole
// data, for the UT1 time of the nutation.
struct Times {
    std::vector<kt::Row> rows;
    kt::Mirror mirror{make_rows()};
    kt::TimeId time{1, &mirror.data};
    std::vector<kt::Row> make_rows() {
        for (int d = 6000; d <= 6010; ++d)
            rows.push_back({double(d), 36.0, 0.3});
        return rows;
    }
};

// The Sun model is the Roraz's heliocentric state reversed, on the mean
// equator of date: the engine's own change back to J2000 recovers the
// reversed state to rounding, and against ERFA's eraEpv00 precessed with
// eraPmat76 it holds the series' accuracy (2500 km, 0.7 m/s, the latter with
// the precession rate of the frame added by central difference).
TEST(SunModel, ReversedHeliocentricRorazOnTheMeanEquatorOfDate) {
    for (double day = -18000.0; day <= 36000.0; day += 2711.3) {
        const kl_cs_time t{1, 3, day};
        kl_model_id model{nullptr};
        kl_time_id time{nullptr};
        CsState sun;
        kl_err_struct err;
        ASSERT_EQ(KL_Sun_PosVel(&model, &time, &t, sun.get(), &err), 0) << day;
        EXPECT_EQ(sun.s.frame, MEAN_DATE);
        EXPECT_EQ(sun.s.vec.order, 1);
        const double r = std::sqrt(eraPdp(sun.p + 1, sun.p + 1));
        EXPECT_GT(r, 1.47e11) << day;
        EXPECT_LT(r, 1.521e11) << day;

        CsState back, bar, hel;
        ASSERT_EQ(KL_Change_CoordinateSystem(&model, &time, 1, &t, sun.get(), GEO_MEAN_2000,
                                             back.get(), &err),
                  0);
        ASSERT_EQ(KL_Roraz(&t, bar.get(), hel.get(), &err), 0);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(back.p[i], -hel.p[i], 1e-3) << day;
            EXPECT_NEAR(back.v[i], -hel.v[i], 1e-8) << day;
        }

        double h[2][3], b[2][3], p[3][3], pm[3][3], pp[3][3];
        eraEpv00(2451544.5, day, h, b);
        eraPmat76(2451544.5, day, p);
        eraPmat76(2451544.5, day - 1.0, pm);
        eraPmat76(2451544.5, day + 1.0, pp);
        double pos[3], vel[3];
        for (int i = 0; i < 3; ++i) {
            pos[i] = vel[i] = 0.0;
            for (int j = 0; j < 3; ++j) {
                const double dp = (pp[i][j] - pm[i][j]) / (2 * 86400.0);
                pos[i] -= p[i][j] * h[0][j] * kAuM;
                vel[i] -= (p[i][j] * h[1][j] / 86400.0 + dp * h[0][j]) * kAuM;
            }
        }
        EXPECT_LE(dist(sun.p + 1, pos), 2500e3) << day;
        EXPECT_LE(dist(sun.v + 1, vel), 0.7) << day;
    }
}

// The star model's direction, taken back from the true equator of date with
// the engine's inverse change (exact to rounding), is the astrometric place
// of ERFA's eraPmpx (space motion and parallax) aberrated with eraAb by the
// Roraz's barycentric velocity of eraEpv00. The series velocity differs from
// ERFA's by up to 0.56 m/s (2e-9 rad of aberration) and the model takes 1 AU
// of light as 0.0057755 day: 1e-8 rad allowed. In the true frame the result
// is ERFA's IAU 1976/1980 precession-nutation of the same, to the 0.2" the
// nine-term nutation leaves out.
TEST(StarModel, ApparentDirectionAgainstErfa) {
    Times times;
    const double day = 6005.3; // TDB
    const double das2r = 4.848136811095359935899141e-6;
    struct Star {
        const char *what;
        kl_star_record rec;
    } stars[] = {
        {"fixed star", {1.0, 0.5, 0.0, 0.0, 0.0, 0.0}},
        {"Barnard-like motion and parallax",
         {4.7, 0.08, -0.8 * 100 * das2r, 10.3 * 100 * das2r, -110.5 * 100 * 21.095, 0.548 * das2r}},
        {"near the south pole", {3.0, -1.5, 2e-6, -1e-6, 0.0, 1e-6}},
    };
    for (const Star &s : stars) {
        const kl_cs_time t{2, 3, day};
        kl_model_id model{nullptr};
        CsState dir;
        kl_err_struct err;
        ASSERT_EQ(KL_Star(&model, &times.time.id, &t, &s.rec, dir.get(), &err), 0) << s.what;
        EXPECT_EQ(dir.s.frame, TRUE_DATE);
        EXPECT_NEAR(std::sqrt(eraPdp(dir.p + 1, dir.p + 1)), 1.0, 1e-15) << s.what;

        double h[2][3], b[2][3];
        eraEpv00(2451544.5, day, h, b);
        const double pmt = (day - 0.5) / 365.25; // Julian years since J2000
        // The model's radial-velocity term is per century: v = 100 VF rv.
        const double vf = 365.25 * 86400.0 / 149597870.7;
        double astrometric[3];
        eraPmpx(s.rec.ra, s.rec.dec, s.rec.pm_ra / 100, s.rec.pm_dec / 100, s.rec.parallax / das2r,
                s.rec.rv / (100 * vf), pmt, b[0], astrometric);
        double v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = b[1][i] * kAuLightDay;
        const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
        double apparent[3];
        eraAb(astrometric, v, 1e30, bm1, apparent);

        CsState back;
        ASSERT_EQ(KL_Change_CoordinateSystem(&model, &times.time.id, 0, &t, dir.get(),
                                             GEO_MEAN_2000, back.get(), &err),
                  0);
        EXPECT_LE(angle(back.p + 1, apparent), 1e-8) << s.what;

        double pn[3][3], true_dir[3];
        eraPnm80(2451544.5, day, pn);
        eraRxp(pn, apparent, true_dir);
        EXPECT_LE(angle(dir.p + 1, true_dir), 0.5 * das2r) << s.what;
    }
}

TEST(StarModel, FailuresOfTheRorazModelAndOfTheChange) {
    const kl_star_record star{1.0, 0.5, 0.0, 0.0, 0.0, 0.0};
    kl_model_id model{nullptr};
    kl_err_struct err;
    CsState dir;
    // The Roraz is dated in TDB whatever the scale, but keeps the format.
    kl_time_id none{nullptr};
    const kl_cs_time jd{5, 1, 2451545.0};
    EXPECT_EQ(KL_Star(&model, &none, &jd, &star, dir.get(), &err), -1);
    EXPECT_TRUE(holds_only(err, 49, 0));
    // The nutation needs UT1, which a time id that is not initialised refuses.
    const kl_cs_time tdb{1, 3, 6005.0};
    EXPECT_EQ(KL_Star(&model, &none, &tdb, &star, dir.get(), &err), -1);
    EXPECT_TRUE(holds_only(err, 49, 1));
    EXPECT_EQ(model.id, nullptr);
}

TEST(SunModel, RefusedTimeIsTheRorazModelsFailure) {
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    const kl_cs_time utc{5, 3, 10.0};
    CsState sun;
    kl_err_struct err;
    EXPECT_EQ(KL_Sun_PosVel(&model, &time, &utc, sun.get(), &err), -1);
    EXPECT_TRUE(holds_only(err, 43, 2));
}

// Seen from a satellite, the Sun is taken where it was when its light left:
// the emission instant lies the light time of the returned distance before the
// observation (two passes leave ~1e-5 s), the Sun state is the model's at that
// instant, and the instant comes back in TAI (TDB - TAI = 32.184 s within 2 ms).
TEST(SunLightTime, EmissionInstantAndSunState) {
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    CsState sat(GEO_MEAN_2000, 2);
    const double p[3] = {-4.2e7, 1.1e7, 2.5e6}; // beyond geostationary
    for (int i = 0; i < 3; ++i)
        sat.p[i + 1] = p[i];
    for (double day : {-3000.0, 185.5, 9000.25}) {
        const kl_cs_time t{1, 3, day};
        CsState sun;
        kl_cs_time emission{-1, -1, 0.0};
        kl_err_struct err;
        ASSERT_EQ(
            KL_Sun_PosVel_Sun_Travel_Time(&model, &time, &t, sat.get(), sun.get(), &emission, &err),
            0)
            << day;
        EXPECT_EQ(emission.scale, 0) << "time reference TAI";
        EXPECT_EQ(emission.format, 3);
        const double tdb = emission.time + 32.184 / 86400.0;
        EXPECT_NEAR((day - tdb) * 86400.0, 499.0, 9.0) << "about 499 s before";

        CsState sat_mean;
        ASSERT_EQ(KL_Change_CoordinateSystem(&model, &time, 2, &t, sat.get(), MEAN_DATE,
                                             sat_mean.get(), &err),
                  0);
        const double light_s = dist(sun.p + 1, sat_mean.p + 1) / kC;
        EXPECT_NEAR((day - tdb) * 86400.0, light_s, 1e-4 + 0.002) << day;

        CsState direct;
        const kl_cs_time te{1, 3, tdb};
        ASSERT_EQ(KL_Sun_PosVel(&model, &time, &te, direct.get(), &err), 0);
        EXPECT_LE(dist(sun.p + 1, direct.p + 1), 100.0) << "the Sun at the emission instant";
    }
}

TEST(SunLightTime, Refusals) {
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    CsState sun;
    kl_cs_time emission{-1, -1, -1.0};
    kl_err_struct err;
    const kl_cs_time tdb{1, 3, 10.0};
    CsState nowhere(0, 2);
    EXPECT_EQ(KL_Sun_PosVel_Sun_Travel_Time(&model, &time, &tdb, nowhere.get(), sun.get(),
                                            &emission, &err),
              -1);
    EXPECT_TRUE(holds_only(err, 165, 0)) << "the engine refuses frame 0";

    CsState sat(GEO_MEAN_2000, 2);
    sat.p[1] = 7e6;
    const kl_cs_time utc{5, 3, 10.0};
    EXPECT_EQ(
        KL_Sun_PosVel_Sun_Travel_Time(&model, &time, &utc, sat.get(), sun.get(), &emission, &err),
        -1);
    EXPECT_TRUE(holds_only(err, 165, 1)) << "UTC";
    // So far from 2000 that the Roraz series has no orbit.
    const kl_cs_time far{1, 3, 3000.0 * 36525.0};
    EXPECT_EQ(
        KL_Sun_PosVel_Sun_Travel_Time(&model, &time, &far, sat.get(), sun.get(), &emission, &err),
        -1);
    EXPECT_TRUE(holds_only(err, 165, 2)) << "the Sun model fails";
    // A Julian day is refused, not read as days since 2000.
    const kl_cs_time jd{1, 1, 2451545.0};
    EXPECT_EQ(
        KL_Sun_PosVel_Sun_Travel_Time(&model, &time, &jd, sat.get(), sun.get(), &emission, &err),
        -1);
    EXPECT_TRUE(holds_only(err, 165, 2)) << "Julian day";
    EXPECT_EQ(emission.time, -1.0) << "no emission time after a failure";
}

} // namespace
