// The public Sun, Moon, planet and star functions: their states against
// ERFA's ephemerides in ERFA's Roraz-fixed frame, the planets against ERFA's
// series through the frame engine, the velocities against differences of the
// positions, and the codes of every failure.
#include "frames_oracle.h"
#include "kelvo_lib_celestial.h"
#include "kelvo_lib_errors.h"
#include "kelvo_lib_run.h"
#include "kl_change_cs.h"
#include "kl_run.h"
#include "kl_solar.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using kelvo::CsState;
using kf::dist;
using kf::norm;

constexpr double kAuM = 1.496e11; // the models' own metres per AU
constexpr double kC = 299792458.0;

using Fn =
    std::function<long(kl_model_id *, kl_time_id *, long *, double *, double *, double *, long *)>;

long sun(kl_model_id *m, kl_time_id *t, long *ref, double *x, double *p, double *v, long *e) {
    return kl_sun(m, t, ref, x, p, v, e);
}
long moon(kl_model_id *m, kl_time_id *t, long *ref, double *x, double *p, double *v, long *e) {
    return kl_moon(m, t, ref, x, p, v, e);
}
Fn planet(long np) {
    return
        [np](kl_model_id *m, kl_time_id *t, long *ref, double *x, double *p, double *v, long *e) {
            long n = np;
            return kl_planet(m, t, &n, ref, x, p, v, e);
        };
}

struct State {
    double p[3] = {0, 0, 0}, v[3] = {0, 0, 0};
    long ierr[1] = {0};
    long status = 0;
};

State call(const Fn &f, kl_time_id *tid, long ref, double t, kl_model_id *model = nullptr) {
    kl_model_id none{nullptr};
    State s;
    s.status = f(model ? model : &none, tid, &ref, &t, s.p, s.v, s.ierr);
    return s;
}

// The velocity against a five-point difference of the positions over +-100 s:
// its truncation is w^5 r h^4 / 30 (1e-3 m/s for the Sun), the microsecond
// rounding of the UT1 time moves the Sun by 11 m (0.2 m/s in the difference).
void expect_velocity_is_rate(const Fn &f, kl_time_id *tid, double tai, double tol,
                             const char *what) {
    const double h = 100.0 / 86400.0;
    const State s = call(f, tid, KL_REF_TAI, tai);
    const State a = call(f, tid, KL_REF_TAI, tai - 2 * h), b = call(f, tid, KL_REF_TAI, tai - h),
                c = call(f, tid, KL_REF_TAI, tai + h), d = call(f, tid, KL_REF_TAI, tai + 2 * h);
    for (int i = 0; i < 3; ++i) {
        const double rate = (a.p[i] - 8 * b.p[i] + 8 * c.p[i] - d.p[i]) / (12 * 100.0);
        EXPECT_NEAR(s.v[i], rate, tol) << what << " " << tai << " " << i;
    }
}

// The geocentric Sun is the Roraz's heliocentric position of ERFA's eraEpv00
// reversed, in ERFA's Roraz-fixed frame at the UT1 time: the series holds it to
// 2500 km (its own 1600 km and the 0.02" frame bias that FK5 leaves out).
TEST(PublicSun, AgainstErfaInTheRorazFixedFrame) {
    kf::Times f;
    for (long ref : {KL_REF_TAI, KL_REF_UTC, KL_REF_UT1, KL_REF_GPS})
        for (double t : {6000.2, 6004.77, 6009.5}) {
            const State s = call(sun, &f.time.id, ref, t);
            ASSERT_EQ(s.status, 0) << ref << " " << t;
            EXPECT_EQ(s.ierr[0], 0);
            const double tai = f.convert(ref, t, KL_REF_TAI);
            double tdb = 0.0;
            KL_Time_p2p_ref_tai_to_tdb(&tai, &tdb);
            double h[2][3], b[2][3], p[3], v[3], pf[3], vf[3];
            eraEpv00(kf::kJd0, tdb, h, b);
            for (int i = 0; i < 3; ++i) {
                p[i] = -h[0][i] * kAuM;
                v[i] = -h[1][i] * kAuM / 86400.0;
            }
            kf::to_fixed(f.convert(ref, t, KL_REF_UT1), p, v, pf, vf);
            EXPECT_LE(dist(s.p, pf), 2.5e6) << ref << " " << t;
            // The Roraz's rotation carries the Sun at 1.1e7 m/s through the
            // frame: the position error times its rate bounds the velocity's.
            EXPECT_LE(dist(s.v, vf), 2.5e6 * 7.3e-5 + 1.0) << ref << " " << t;
        }
    expect_velocity_is_rate(sun, &f.time.id, 6003.4, 1.0, "Sun");
}

// ERFA's eraMoon98 (the Meeus series, given in GCRS): the model's truncated
// Brown theory holds 10" and 50 km, some 60 km at the Moon with the 0.02" of
// frame bias.
TEST(PublicMoon, AgainstErfaInTheRorazFixedFrame) {
    kf::Times f;
    for (double t : {6000.5, 6003.1, 6007.9}) {
        const State s = call(moon, &f.time.id, KL_REF_UTC, t);
        ASSERT_EQ(s.status, 0) << t;
        const double tai = f.convert(KL_REF_UTC, t, KL_REF_TAI);
        double tdb = 0.0;
        KL_Time_p2p_ref_tai_to_tdb(&tai, &tdb);
        double pv[2][3], p[3], v[3], pf[3], vf[3];
        eraMoon98(kf::kJd0, tdb, pv);
        for (int i = 0; i < 3; ++i) {
            p[i] = pv[0][i] * 149597870700.0;
            v[i] = pv[1][i] * 149597870700.0 / 86400.0;
        }
        kf::to_fixed(f.convert(KL_REF_UTC, t, KL_REF_UT1), p, v, pf, vf);
        EXPECT_LE(dist(s.p, pf), 100e3) << t;
        EXPECT_LE(dist(s.v, vf), 100e3 * 7.3e-5 + 1.0) << t;
    }
    expect_velocity_is_rate(moon, &f.time.id, 6003.4, 0.05, "Moon");
}

// ERFA's eraPlan94 evaluates the same planetary theory: its heliocentric state
// through the frame engine is the function's to 1e-12 relative (the series'
// agreement); against ERFA's whole chain (eraEpv00 for the Roraz's place) the
// direction holds to the 2500 km of the Sun series over the planet's distance.
TEST(PublicPlanet, AgainstErfaThroughTheSameFrameChange) {
    kf::Times f;
    const double t = 6005.25; // TAI
    double tdb = 0.0;
    KL_Time_p2p_ref_tai_to_tdb(&t, &tdb);
    const double ut1 = f.convert(KL_REF_TAI, t, KL_REF_UT1);
    for (long np = 1; np <= 8; ++np) {
        const State s = call(planet(np), &f.time.id, KL_REF_TAI, t);
        ASSERT_EQ(s.status, 0) << np;
        double pv[2][3];
        eraPlan94(kf::kJd0, tdb, static_cast<int>(np), pv);
        CsState hel(HEL_MEAN_2000, 1), fixed;
        for (int i = 0; i < 3; ++i) {
            hel.p[i + 1] = pv[0][i] * kAuM;
            hel.v[i + 1] = pv[1][i] * kAuM / 86400.0;
        }
        const kl_cs_time ut{KL_SCALE_UT1, KL_CS_MJD2000, ut1};
        kl_err_struct err;
        ASSERT_EQ(KL_Change_CoordinateSystem(nullptr, &f.time.id, 1, &ut, hel.get(), RORAZ_FIXED,
                                             fixed.get(), &err),
                  0);
        // Relative to the heliocentric states subtracted: the planet's and
        // the Roraz's (1 AU, 30 km/s).
        EXPECT_LE(dist(s.p, fixed.p + 1), 1e-12 * (norm(hel.p + 1) + kAuM)) << np;
        EXPECT_LE(dist(s.v, fixed.v + 1), 1e-12 * (norm(hel.v + 1) + 3e4)) << np;

        // The frame engine's origin step reads the Roraz at the time of its
        // chain, here UT1, not at TDB.
        double h[2][3], b[2][3], p[3], v[3], pf[3], vf[3];
        eraEpv00(kf::kJd0, ut1, h, b);
        for (int i = 0; i < 3; ++i) {
            p[i] = (pv[0][i] - h[0][i]) * kAuM;
            v[i] = (pv[1][i] - h[1][i]) * kAuM / 86400.0;
        }
        kf::to_fixed(ut1, p, v, pf, vf);
        EXPECT_LE(dist(s.p, pf), 2.5e6 + 1e-8 * norm(pf)) << np;
    }
    // Planet 3 is the Roraz-Moon barycentre, some 4700 km from the centre,
    // seen from the Roraz of the UT1 time: within the Roraz's path over
    // TDB - UT1 (about 69 s at 30 km/s, 2100 km) and the series' 1600 km of
    // that (the comparison with ERFA above is the close one).
    const State emb = call(planet(3), &f.time.id, KL_REF_TAI, t);
    EXPECT_GT(norm(emb.p), 4.7e6 - 3.7e6);
    EXPECT_LT(norm(emb.p), 4.7e6 + 3.7e6);
}

// A star with no space motion or parallax: ERFA's aberration (eraAb with the
// Roraz's barycentric velocity of eraEpv00) of the catalogue direction, taken
// to the true equator and equinox of date by IAU 1976 precession and the
// model's nine-term nutation (eraNumat). The series velocity and the model's
// light time of 1 AU leave 1e-8 rad.
TEST(PublicStar, ApparentPlaceAgainstErfa) {
    kf::Times f;
    struct Star {
        double ra, dec;
    } stars[] = {{1.0, 0.5}, {4.7, -0.08}, {6.1, 1.3}};
    const double t = 6002.0; // TAI
    double tdb = 0.0;
    KL_Time_p2p_ref_tai_to_tdb(&t, &tdb);
    for (const Star &s : stars) {
        kl_model_id none{nullptr};
        long ref = KL_REF_TAI, ierr[1] = {7};
        double time = t, ra = s.ra, dec = s.dec, zero = 0.0, ra_app = 0.0, dec_app = 0.0;
        ASSERT_EQ(kl_star_radec(&none, &f.time.id, &ref, &time, &ra, &dec, &zero, &zero, &zero,
                                &zero, &ra_app, &dec_app, ierr),
                  0);
        EXPECT_EQ(ierr[0], 0);
        EXPECT_GE(ra_app, 0.0);
        EXPECT_LT(ra_app, 2 * M_PI);

        double h[2][3], b[2][3], q[3], v[3], ab[3];
        eraEpv00(kf::kJd0, tdb, h, b);
        eraS2c(s.ra, s.dec, q);
        for (int i = 0; i < 3; ++i)
            v[i] = b[1][i] * 0.0057755;
        eraAb(q, v, 1e30, std::sqrt(1.0 - eraPdp(v, v)), ab);
        kl_angle e[3];
        const kl_cs_time td{KL_SCALE_TDB, KL_CS_MJD2000, tdb};
        KL_Sim_Nut_Term(0, &td, &e[0], &e[1], &e[2]);
        const double eps0 = 23.439291 * kf::kDeg;
        double p[3][3], n[3][3], np[3][3], tod[3], got[3];
        eraPmat76(kf::kJd0, tdb, p);
        eraNumat(eps0, e[2].angle / std::sin(eps0), e[1].angle, n);
        eraRxr(n, p, np);
        eraRxp(np, ab, tod);
        eraS2c(ra_app, dec_app, got);
        EXPECT_LE(eraSepp(got, tod), 1e-8) << s.ra;
    }
}

// The light-time Sun of a satellite at the centre is kl_sun at the instant its
// light left, found as the model finds it: the light time of 1 AU first, then
// that of the distance at the instant so found (two passes). The microsecond
// of the UT1 time of each road moves the Sun by up to 11 m in the Roraz-fixed
// frame.
TEST(SunTravelTime, IsTheSunAtTheEmissionInstant) {
    kf::Times f;
    const double t = 6004.6; // TAI
    CsState sat(GEO_MEAN_2000, 1);
    double pos[3], vel[3];
    kl_err_struct err;
    ASSERT_EQ(KL_Sun_travel_time(nullptr, &f.time.id, KL_REF_TAI, t, sat.get(), pos, vel, &err), 0);
    const double first = t - 149597870000.0 / kC / 86400.0;
    const double te = t - norm(call(sun, &f.time.id, KL_REF_TAI, first).p) / kC / 86400.0;
    const State s = call(sun, &f.time.id, KL_REF_TAI, te);
    EXPECT_LE(dist(pos, s.p), 25.0);
    EXPECT_LE(dist(vel, s.v), 1e-2);

    // Its refusals: the time check and the time id.
    kl_time_id none{nullptr};
    EXPECT_EQ(KL_Sun_travel_time(nullptr, &f.time.id, 4, t, sat.get(), pos, vel, &err), -1);
    EXPECT_EQ(err.func_id, 166);
    EXPECT_EQ(err.codes[0], 0);
    // A TAI time needs no time id until the emission instant is taken to UT1.
    EXPECT_EQ(KL_Sun_travel_time(nullptr, &none, KL_REF_TAI, t, sat.get(), pos, vel, &err), -1);
    EXPECT_EQ(err.codes[0], 5);
}

// With an empty model handle the default model is used for the call and
// closed: the same result as with a model id of mode 0, the handle still empty.
TEST(PublicSunMoonPlanetStar, EmptyModelHandleIsTheDefaultModel) {
    kf::Times f;
    kl_model_id model{nullptr};
    long mode = 0, ierr[1];
    ASSERT_EQ(kl_model_init(&mode, nullptr, &model, ierr), 0);
    for (const Fn &fn : {Fn(sun), Fn(moon), planet(5)}) {
        kl_model_id empty{nullptr};
        const State a = call(fn, &f.time.id, KL_REF_UTC, 6001.3, &empty);
        const State b = call(fn, &f.time.id, KL_REF_UTC, 6001.3, &model);
        EXPECT_EQ(empty.id, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(a.p[i], b.p[i]);
            EXPECT_EQ(a.v[i], b.v[i]);
        }
    }
    kl_model_close(&model, ierr);
}

// Every failure: status -1, the code's bit and the error flag in the word, and
// the outputs left as they were (a star's set to the catalogue place).
TEST(PublicSunMoonPlanetStar, RefusalsAndTheirCodes) {
    kf::Times f;
    kl_time_id none{nullptr};
    const struct Case {
        const char *what;
        long ref;
        double t;
        kl_time_id *tid;
        int code;      // of the Sun, Moon and planet
        int star_code; // of the star
    } cases[] = {
        {"reference 4", 4, 6001.0, &f.time.id, 0, 0},
        {"reference -1", -1, 6001.0, &f.time.id, 0, 0},
        {"40000 days", KL_REF_TAI, 40000.0, &f.time.id, 1, 1},
        {"NaN days", KL_REF_TAI, std::nan(""), &f.time.id, 1, 1},
        {"no time id, UTC", KL_REF_UTC, 6001.0, nullptr, 2, 2},
        {"empty time id, UTC", KL_REF_UTC, 6001.0, &none, 2, 2},
        // A TAI time is the ephemeris argument without a time id; the body's
        // UT1 step then fails (5), the star model's frame change to true of
        // date (3).
        {"empty time id, TAI", KL_REF_TAI, 6001.0, &none, 5, 3},
        {"no time id, TAI", KL_REF_TAI, 6001.0, nullptr, 5, 3},
    };
    for (const Case &c : cases) {
        for (const Fn &fn : {Fn(sun), Fn(moon), planet(2)}) {
            kl_model_id model{nullptr};
            long ref = c.ref, ierr[1] = {12345};
            double t = c.t, p[3] = {1, 2, 3}, v[3] = {4, 5, 6};
            EXPECT_EQ(fn(&model, c.tid, &ref, &t, p, v, ierr), -1) << c.what;
            EXPECT_EQ(ierr[0], kf::error_word(c.code)) << c.what;
            EXPECT_EQ(p[0], 1.0);
            EXPECT_EQ(v[2], 6.0);
        }
        kl_model_id model{nullptr};
        long ref = c.ref, ierr[1] = {12345};
        double t = c.t, ra = 1.0, dec = 0.2, zero = 0.0, ra_app = 9.0, dec_app = 9.0;
        EXPECT_EQ(kl_star_radec(&model, c.tid, &ref, &t, &ra, &dec, &zero, &zero, &zero, &zero,
                                &ra_app, &dec_app, ierr),
                  -1)
            << c.what;
        EXPECT_EQ(ierr[0], kf::error_word(c.star_code)) << c.what;
        EXPECT_EQ(ra_app, 1.0);
        EXPECT_EQ(dec_app, 0.2);
    }
    for (long np : {0L, 9L, -1L}) {
        const State s = call(planet(np), &f.time.id, KL_REF_TAI, 6001.0);
        EXPECT_EQ(s.status, -1) << np;
        EXPECT_EQ(s.ierr[0], kf::error_word(3)) << np;
    }
    // The word reads back through the public index as the texts of the codes.
    long index = KL_PLANET_ID, n = 0, codes[8];
    const State s = call(planet(9), &f.time.id, KL_REF_TAI, 6001.0);
    long word[1] = {s.ierr[0]};
    ASSERT_EQ(kl_get_code(&index, word, &n, codes), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(codes[0], 3);
}

// The twins: a run id that names no run gives -1 and touches nothing; a run's
// own ids give what the function gives with them.
TEST(PublicSunMoonPlanetStar, RunTwins) {
    kf::Times f;
    long ierr[1] = {777};
    double t = 6002.5, p[3] = {1, 1, 1}, v[3] = {2, 2, 2}, ra = 1.0, dec = 0.5, z = 0.0,
           ra_app = 3.0, dec_app = 3.0;
    long ref = KL_REF_UTC, np = 4;
    for (long run : {-1L, 20L, 7L}) {
        EXPECT_EQ(kl_sun_run(&run, &ref, &t, p, v, ierr), -1);
        EXPECT_EQ(kl_moon_run(&run, &ref, &t, p, v, ierr), -1);
        EXPECT_EQ(kl_planet_run(&run, &np, &ref, &t, p, v, ierr), -1);
        EXPECT_EQ(
            kl_star_radec_run(&run, &ref, &t, &ra, &dec, &z, &z, &z, &z, &ra_app, &dec_app, ierr),
            -1);
        EXPECT_EQ(ierr[0], 777);
        EXPECT_EQ(p[0], 1.0);
        EXPECT_EQ(v[0], 2.0);
        EXPECT_EQ(ra_app, 3.0);
    }
    long sat = 200, run = -1;
    kl_model_id none{nullptr};
    ASSERT_EQ(kl_run_init(&sat, &f.time.id, &none, &run, ierr), 0);
    const State direct = call(planet(4), &f.time.id, KL_REF_UTC, t);
    EXPECT_EQ(kl_planet_run(&run, &np, &ref, &t, p, v, ierr), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p[i], direct.p[i]);
    const State sun_direct = call(sun, &f.time.id, KL_REF_UTC, t);
    EXPECT_EQ(kl_sun_run(&run, &ref, &t, p, v, ierr), 0);
    EXPECT_EQ(p[1], sun_direct.p[1]);
    const State moon_direct = call(moon, &f.time.id, KL_REF_UTC, t);
    EXPECT_EQ(kl_moon_run(&run, &ref, &t, p, v, ierr), 0);
    EXPECT_EQ(p[2], moon_direct.p[2]);
    EXPECT_EQ(kl_star_radec_run(&run, &ref, &t, &ra, &dec, &z, &z, &z, &z, &ra_app, &dec_app, ierr),
              0);
    EXPECT_NE(ra_app, 1.0);
    KL_Run_close(&run);
}

} // namespace
