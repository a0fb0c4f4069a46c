// Orbit ids from ephemerides: an OEM of the mean frame of 2000 is changed
// state by state to the Roraz-fixed frame (checked against ERFA's IAU 1976 /
// 1980 chain) and interpolated; the public SP3 sample is too short to number
// an interpolated list.
#include "../../core/tests/frames_oracle.h"
#include "init_file_support.h"
#include "interpol_support.h"
#include "kl_sat.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

namespace oi = kelvo::ko::orbit_init_file;
using ko_test::Call;
using ko_test::has;

/* Six hours of a circular orbit in EME2000 (the mean frame of 2000) at a
 * 60 s step from 2016-06-05 00:00 UTC, inside the oracle's time id (TAI-UTC
 * 36 s, UT1-UTC 0.3 s, a moving pole). The orbit id holds each state in the
 * Roraz-fixed frame at its UT1 time; the frame engine and the oracle agree
 * to 1e-8 of the radius (the tolerance of the engine's own tests). */
TEST(OrbitInitFileEphemeris, OemOfTheMeanFrameIsChangedToRorazFixed) {
    ko_test::CircularOrbit orbit;
    orbit.omega = 0.0;
    orbit.t0 = 6001.0 + 0.3 / 86400.0;
    ko_test::TempDir dir;
    const std::string oem = dir.write(
        "orbit.oem", ko_test::oem_file(orbit, "EME2000", 6001LL * 86400000000LL, 361, 60, 0.3));
    kf::Times times;
    /* OEM data are taken for a geostationary satellite too. */
    for (auto [sat, mode] : {std::pair{200L, 32L}, std::pair{200L, 0L}, std::pair{300L, 32L}}) {
        SCOPED_TRACE(mode);
        SCOPED_TRACE(sat);
        ko_test::Orbit o;
        Call c;
        c.sat = sat;
        c.mode = mode;
        c.files = {oem};
        ASSERT_GE(c.run(&times.time.id, &o.id), 0) << c.ierr[0] << " " << c.ierr[1];
        EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_OEM_MODE);
        EXPECT_EQ(ko_orbit_get_interpol_model(&o.id), 0);
        EXPECT_NEAR(c.v0, orbit.t0, 1e-6 / 86400.0);
        EXPECT_NEAR(c.v1, orbit.t0 + 0.25, 1e-6 / 86400.0);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->num_rec, 361);
        for (long k = 0; k < r->num_rec; k += 40) {
            SCOPED_TRACE(k);
            const kd_osv_rec &s = r->osv[k];
            EXPECT_EQ(s.frame, 7);
            /* The file's state, as written (mm and um/s). */
            double p[3], v[3], pf[3], vf[3];
            orbit.state(s.ut1, p, v);
            for (int i = 0; i < 3; ++i) {
                p[i] = std::round(p[i] * 1e3) / 1e3;
                v[i] = std::round(v[i] * 1e6) / 1e6;
            }
            kf::to_fixed(s.ut1, p, v, pf, vf);
            const double rad = kf::norm(pf);
            EXPECT_LE(kf::dist(s.pos, pf), 1e-8 * rad + 1e-3);
            EXPECT_LE(kf::dist(s.vel, vf), 1e-8 * (kf::norm(v) + 7.3e-5 * rad));
        }
    }
}

/* The public SP3 sample holds two epochs 15 minutes apart of a 12 h orbit,
 * loaded for the satellite whose SP3 code is G01: no node lies inside, the
 * nodes the mean-Keplerian model finds after the last state cannot be
 * numbered from the first one, and the call fails with nothing left. */
TEST(OrbitInitFileEphemeris, Sp3SampleIsTooShortToInterpolate) {
    const long sat = 200;
    char kept[8] = {0};
    KL_Get_sat_sp3_code(sat, kept);
    ASSERT_EQ(KL_Set_sat_sp3_code(sat, "G01"), 0);
    {
        ko_test::RowsTime t(582.0, 18, 32.0); /* 2001-08-05 on */
        ko_orbit_id o{nullptr};
        Call c;
        c.mode = KO_ORBIT_INIT_SP3_MODE;
        c.files = {ko_test::data("example-c-1.sp3")};
        EXPECT_EQ(c.run(&t.time.id, &o), -1);
        EXPECT_TRUE(has(c.ierr, oi::kAnxWarnings));
        EXPECT_TRUE(has(c.ierr, oi::kOrbitNumber));
        EXPECT_EQ(o.id, nullptr);
    }
    KL_Set_sat_sp3_code(sat, kept);
}

} // namespace
