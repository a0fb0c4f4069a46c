// The precise driver through the public path: an orbit id of mode 33 from
// one state vector (or a mean-Keplerian one whose sub-id ko_propag_config
// makes precise), states from ko_osv_compute. With every force off the motion is two-body, so the
// Kepler solution in the mean-of-2000 frame is an independent answer.
#include "cart_init/cart_init_ids.h"
#include "init_file_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_propag_config.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_precise_anx.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr double kGm = 398600.4480734459; // km^3/s^2, the Cowell code's Roraz
constexpr double kPi = 3.141592653589793;
constexpr double kA = 6378.136 + 700.0; // km
constexpr double kT0 = 6300.25;         // UTC days, the reference
const std::string kDataDir = KELVO_TEST_DATA;

/* Circular orbit of inclination 98 deg at argument of latitude u (km, km/s),
 * mean of 2000, node on the x axis. */
void circular(double u, double s[6]) {
    const double v = std::sqrt(kGm / kA), i = 98.0 * kPi / 180.0;
    const double st[6] = {
        kA * std::cos(u), kA * std::sin(u) * std::cos(i), kA * std::sin(u) * std::sin(i),
        -v * std::sin(u), v * std::cos(u) * std::cos(i),  v * std::cos(u) * std::sin(i)};
    std::memcpy(s, st, sizeof st);
}

struct PreciseOrbit {
    ko_test::FixedTime time{37.0, 0.3};
    kl_model_id model{nullptr};
    ko_orbit_id orbit{nullptr};
    double u0 = 0.4;
    double val[2] = {0.0, 0.0}; /* validity reported at initialisation */
    long ierr[1] = {0};

    /* Roraz-fixed state (m, m/s) at UTC time t of the Kepler orbit. */
    void kepler_fixed(double t, double pos[3], double vel[3]) {
        double s[6];
        circular(u0 + std::sqrt(kGm / (kA * kA * kA)) * (t - kT0) * 86400.0, s);
        double p[3], v[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = s[k] * 1000.0;
            v[k] = s[3 + k] * 1000.0;
        }
        long mode = 2, cs_in = GEO_MEAN_2000, cs_out = RORAZ_FIXED, ref = 1;
        kl_change_cart_cs(&model, &time.id, &mode, &cs_in, &cs_out, &ref, &t, p, v, nullptr, pos,
                          vel, nullptr);
    }

    /* A two-body configuration of step_s seconds (degree 2, order 0 read but
     * every force off). */
    static ko_precise_config two_body(long step_s) {
        ko_precise_config c;
        std::memset(&c, 0, sizeof c);
        c.user_flag = 1;
        std::strcpy(c.model_dir, kDataDir.c_str());
        c.step = static_cast<double>(step_s);
        std::strcpy(c.gravity_file, "egm96_degree3.grv");
        c.degree = 2;
        c.order = 0;
        c.sga_flag = 0;
        c.mass = 1000.0;
        return c;
    }

    /* The orbit id of mode 33 from the precise door, or (two_step) a
     * mean-Keplerian one whose sub-id ko_propag_config makes precise. */
    long init(long step_s = 10, bool two_step = false) {
        ko_precise_config c = two_body(step_s);
        return init_with(&c, two_step);
    }
    long init_with(ko_precise_config *c, bool two_step = false) {
        double pos[3], vel[3], t = kT0;
        kepler_fixed(kT0, pos, vel);
        long sat = 200, ref = 1, abs_orbit = 1000;
        if (!two_step)
            return ko_orbit_cart_init_precise(&sat, &model, &time.id, &ref, &t, pos, vel,
                                              &abs_orbit, c, &val[0], &val[1], &orbit, ierr);
        if (ko_orbit_cart_init(&sat, &model, &time.id, &ref, &t, pos, vel, &abs_orbit, &val[0],
                               &val[1], &orbit, ierr) < 0)
            return -1;
        long model3 = 3, selector = 1;
        return ko_propag_config(&orbit, &model3, &selector, &ref, &t, &abs_orbit, c, &val[0],
                                &val[1], ierr);
    }
    ~PreciseOrbit() {
        long ierr[1];
        if (orbit.id) ko_orbit_close(&orbit, ierr);
    }

    long state(double t, double pos[3], double vel[3]) {
        long mode = 0, ref = 1, ierr[1];
        double acc[3];
        return ko_osv_compute(&orbit, &mode, &ref, &t, pos, vel, acc, ierr);
    }
};

double dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

TEST(PropagPrecise, TwoBodyStatesAgainstKepler) {
    PreciseOrbit o;
    ASSERT_EQ(o.init(), 0);
    // At the reference (span 0), an orbit later and a day later: 1 mm.
    for (double dt : {0.0, 5926.0 / 86400.0, 1.0}) {
        SCOPED_TRACE(dt);
        double p[3], v[3], kp[3], kv[3];
        ASSERT_EQ(o.state(kT0 + dt, p, v), 0);
        o.kepler_fixed(kT0 + dt, kp, kv);
        EXPECT_LT(dist(p, kp), 1e-3);
        EXPECT_LT(dist(v, kv), 1e-6);
    }
}

/* The precise door gives an orbit id of mode 33, valid from its state on (in
 * the caller's reference; the record in UT1), whose states are those of a
 * mean-Keplerian orbit id made precise afterwards by ko_propag_config. */
TEST(OrbitCartInitPrecise, ModeValidityAndTheStatesOfAConfiguredSubId) {
    PreciseOrbit door, two_step;
    ASSERT_EQ(door.init(), 0);
    ASSERT_GE(two_step.init(10, true), 0);
    EXPECT_EQ(ko_orbit_get_mode(&door.orbit), KO_ORBIT_INIT_CART_PRECISE_MODE);
    EXPECT_EQ(ko_orbit_get_mode(&two_step.orbit), KO_ORBIT_INIT_CART_MODE);
    EXPECT_EQ(ko_orbit_get_propag_model(&door.orbit), 3);
    EXPECT_EQ(door.val[0], kT0);
    EXPECT_EQ(door.val[1], 36524.0);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&door.orbit);
    EXPECT_NEAR((r->val_start - kT0) * 86400.0, 0.3, 1e-6) << "UT1 = UTC + 0.3 s";
    EXPECT_EQ(r->val_stop, 36524.0);
    for (double dt : {0.0, 0.05, 0.4}) {
        SCOPED_TRACE(dt);
        double p[3], v[3], q[3], w[3];
        ASSERT_EQ(door.state(kT0 + dt, p, v), 0);
        ASSERT_EQ(two_step.state(kT0 + dt, q, w), 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(p[k], q[k]);
            EXPECT_EQ(v[k], w[k]);
        }
    }
}

/* A configuration that its check refuses, or absent, is code 9 and nothing
 * is converted or made; one whose gravity file cannot be read fails the
 * propagation (code 8). Either way the handle stays none and the time id is
 * left without users. The earlier checks keep their order. */
TEST(OrbitCartInitPrecise, BadConfigurationLeavesTheHandleNone) {
    namespace cp = kelvo::ko::orbit_cart_init_precise;
    namespace ci = kelvo::ko::orbit_cart_init;
    const ko_precise_config good = PreciseOrbit::two_body(10);
    const struct {
        void (*spoil)(ko_precise_config &);
        bool absent;
        long code;
        const char *what;
    } cases[] = {
        {[](ko_precise_config &) {}, true, cp::kBadConfig, "no configuration"},
        {[](ko_precise_config &c) { c.user_flag = 2; }, false, cp::kBadConfig, "user flag 2"},
        {[](ko_precise_config &c) { c.model_dir[0] = '\0'; }, false, cp::kBadConfig,
         "no model directory"},
        {[](ko_precise_config &c) { c.step = 0.0; }, false, cp::kBadConfig, "a step of 0"},
        {[](ko_precise_config &c) { c.mass = 0.0; }, false, cp::kBadConfig, "no mass"},
        {[](ko_precise_config &c) { c.drag_area = -1.0; }, false, cp::kBadConfig,
         "a negative area"},
        {[](ko_precise_config &c) { std::strcpy(c.gravity_file, "missing.grv"); }, false,
         ci::kPropagation, "a gravity file that is not there"},
        {[](ko_precise_config &c) {
             c.sga_flag = 1;
             std::strcpy(c.ap_file, "missing.sga");
             std::strcpy(c.f107_file, "f107_ozu_ecss_jan2000_mean.sga");
         },
         false, ci::kPropagation, "an index file that is not there"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        ko_precise_config c = good;
        k.spoil(c);
        PreciseOrbit o;
        EXPECT_EQ(o.init_with(k.absent ? nullptr : &c), -1);
        EXPECT_EQ(o.ierr[0], ko_test::error_word(k.code));
        EXPECT_EQ(o.orbit.id, nullptr);
        EXPECT_EQ(KL_Is_used(&o.time.id), 0);
    }
    // The handle is checked before the configuration.
    PreciseOrbit taken;
    ASSERT_EQ(taken.init(), 0);
    ko_orbit_id before = taken.orbit;
    EXPECT_EQ(taken.init_with(nullptr), -1);
    EXPECT_EQ(taken.ierr[0], ko_test::error_word(ci::kOrbitIdInit));
    EXPECT_EQ(taken.orbit.id, before.id);
}

TEST(PropagPrecise, ContinuesForwardRestartsBackwardAndRefusesBefore) {
    PreciseOrbit direct, walked;
    ASSERT_GE(direct.init(), 0);
    ASSERT_GE(walked.init(), 0);
    const double t1 = kT0 + 0.1, t2 = kT0 + 0.3, t3 = kT0 + 0.2;
    double p[3], v[3], d[3], dv[3];
    ASSERT_EQ(walked.state(t1, p, v), 0);
    ASSERT_EQ(walked.state(t2, p, v), 0); // from the state at t1
    ASSERT_EQ(direct.state(t2, d, dv), 0);
    EXPECT_LT(dist(p, d), 1e-3);
    ASSERT_EQ(walked.state(t3, p, v), 0); // from the reference again
    ASSERT_EQ(direct.state(t3, d, dv), 0);
    EXPECT_LT(dist(p, d), 1e-3);
    EXPECT_LT(walked.state(kT0 - 0.01, p, v), 0);
}

/* The node search's lists, released as its callers release them. */
struct Nodes {
    long count = -1;
    double *times = nullptr;
    long *orbits = nullptr;
    double **pos = nullptr, **vel = nullptr;
    ~Nodes() { KO_Free_anx_arrays(count, &times, &orbits, &pos, &vel); }
    long search(ko_orbit_id *id, double start, const double p[3], const double v[3], double end,
                long stop) {
        const long ref = 1, orbit = 1000;
        ko_err_struct err;
        return KO_Propag_Precise_get_anxs(id, &ref, &end, &start, &orbit, p, v, &stop, &count,
                                          &times, &orbits, &pos, &vel, &err);
    }
};

constexpr double kPeriod = 5926.0 / 86400.0; // days, about

TEST(PreciseNodes, StopOrbitGivesOneRefinedNode) {
    PreciseOrbit o;
    ASSERT_GE(o.init(), 0);
    double p[3], v[3];
    o.kepler_fixed(kT0, p, v);
    Nodes n;
    ASSERT_EQ(n.search(&o.orbit, kT0, p, v, 0.0, 1001), 0);
    ASSERT_EQ(n.count, 1);
    EXPECT_EQ(n.orbits[0], 1001);
    EXPECT_LE(std::fabs(n.pos[0][2]), 0.01); // the search's own bound
    EXPECT_GT(n.vel[0][2], 0.0);
    // u0 = 0.4 rad: the node is (2 pi - 0.4) / n later, to the frame's tilt.
    EXPECT_NEAR(n.times[0], kT0 + (2 * kPi - 0.4) / (2 * kPi) * kPeriod, 60.0 / 86400.0);
    // The state there is the one the propagator gives at that time.
    double q[3], w[3];
    ASSERT_EQ(o.state(n.times[0], q, w), 0);
    EXPECT_LT(dist(q, n.pos[0]), 1e-3);
}

TEST(PreciseNodes, NoCrossingAndStartOnTheNode) {
    PreciseOrbit o;
    ASSERT_GE(o.init(), 0);
    double p[3], v[3];
    o.kepler_fixed(kT0, p, v);
    {
        Nodes n; // u from 0.4 to about 2.3 rad: no node
        ASSERT_EQ(n.search(&o.orbit, kT0, p, v, kT0 + 0.3 * kPeriod, -1), 0);
        EXPECT_EQ(n.count, 0);
        EXPECT_EQ(n.times, nullptr);
        EXPECT_EQ(n.orbits, nullptr);
        EXPECT_EQ(n.pos, nullptr);
        EXPECT_EQ(n.vel, nullptr);
    }
    {
        Nodes n; // a start on the equator heading north is the first node
        double on[3] = {p[0], p[1], 0.0};
        ASSERT_EQ(n.search(&o.orbit, kT0, on, v, kT0 + 0.3 * kPeriod, -1), 0);
        ASSERT_EQ(n.count, 1);
        EXPECT_EQ(n.times[0], kT0);
        EXPECT_EQ(n.orbits[0], 1000);
        EXPECT_EQ(n.pos[0][0], p[0]);
    }
}

TEST(PreciseNodes, SingleSearchLeavesTheCallersIdAlone) {
    PreciseOrbit o;
    ASSERT_GE(o.init(), 0);
    double p[3], v[3];
    ASSERT_EQ(o.state(kT0 + 0.01, p, v), 0);
    const auto *rec = static_cast<const ko_propag_rec *>(KO_Orbit_id_record(&o.orbit)->propag.id);
    const double last_time = rec->time, last_x = rec->pos[0];
    const long ref = 1, orbit = 1000, kind = 0;
    const double start = kT0 + 0.01, end = kT0 + 1.5 * kPeriod;
    long found = 0, anx_orbit = 0;
    double anx_time = 0, ap[3], av[3];
    ko_err_struct err;
    ASSERT_EQ(KO_Propag_Precise_get_anx(&o.orbit, &ref, &end, &kind, &start, &orbit, p, v, &found,
                                        &anx_time, &anx_orbit, ap, av, &err),
              0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(anx_orbit, 1001);
    EXPECT_LE(std::fabs(ap[2]), 0.01);
    EXPECT_EQ(rec->time, last_time);
    EXPECT_EQ(rec->pos[0], last_x);
}

} // namespace
