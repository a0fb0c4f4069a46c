// The precise driver through the public path: an orbit id of mode 33 from
// one state vector (or a mean-Keplerian one whose sub-id ko_propag_config
// makes precise), states from ko_osv_compute. With every force off the motion is two-body, so the
// Kepler solution in the mean-of-2000 frame is an independent answer.
#include "cart_init/cart_init_ids.h"
#include "init_file_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_info.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_propag_config.h"
#include "kelvo_orbit_time_to_orbit.h"
#include "kelvo_orbit_to_time.h"
#include "ko_orbit_id.h"
#include "ko_orbit_info.h"
#include "ko_precise_anx.h"
#include "ko_precise_propag.h"
#include "precise_propag/precise_propag_ids.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

/* A state (m, m/s) at UTC time t from one geocentric frame to another. */
void change_frame(kl_time_id *time_id, long from, long to, double t, const double pos[3],
                  const double vel[3], double pos_out[3], double vel_out[3]) {
    kl_model_id model{nullptr};
    long mode = 2, cs_in = from, cs_out = to, ref = 1;
    double p[3] = {pos[0], pos[1], pos[2]}, v[3] = {vel[0], vel[1], vel[2]};
    kl_change_cart_cs(&model, time_id, &mode, &cs_in, &cs_out, &ref, &t, p, v, nullptr, pos_out,
                      vel_out, nullptr);
}

struct PreciseOrbit {
    ko_test::FixedTime time{37.0, 0.3};
    kl_time_id *tid = &time.id; /* the time id used: this one unless a test gives one */
    kl_model_id model{nullptr};
    ko_orbit_id orbit{nullptr};
    double t0 = kT0; /* UTC days of the initial state */
    double u0 = 0.4;
    double val[2] = {0.0, 0.0}; /* validity reported at initialisation */
    long ierr[1] = {0};

    /* Roraz-fixed state (m, m/s) at UTC time t of the Kepler orbit, moved on
     * by the elapsed time: the UTC span, and the leap second of 2017-01-01
     * when t0 and t lie on either side of it. */
    void kepler_fixed(double t, double pos[3], double vel[3]) {
        const bool leap = t0 < kt::kLeap2016 && t >= kt::kLeap2016;
        const double elapsed = (t - t0) * 86400.0 + (leap ? 1.0 : 0.0);
        double s[6];
        circular(u0 + std::sqrt(kGm / (kA * kA * kA)) * elapsed, s);
        double p[3], v[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = s[k] * 1000.0;
            v[k] = s[3 + k] * 1000.0;
        }
        change_frame(tid, GEO_MEAN_2000, RORAZ_FIXED, t, p, v, pos, vel);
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
        double pos[3], vel[3];
        kepler_fixed(t0, pos, vel);
        return init_at(c, pos, vel, two_step);
    }
    /* From a Roraz-fixed state (m, m/s) at t0, orbit 1000 there. */
    long init_at(ko_precise_config *c, double pos[3], double vel[3], bool two_step = false) {
        long sat = 200, ref = 1, abs_orbit = 1000;
        double t = t0;
        if (!two_step)
            return ko_orbit_cart_init_precise(&sat, &model, tid, &ref, &t, pos, vel, &abs_orbit, c,
                                              &val[0], &val[1], &orbit, ierr);
        if (ko_orbit_cart_init(&sat, &model, tid, &ref, &t, pos, vel, &abs_orbit, &val[0], &val[1],
                               &orbit, ierr) < 0)
            return -1;
        long model3 = 3, selector = 1;
        return ko_propag_config(&orbit, &model3, &selector, &ref, &t, &abs_orbit, c, &val[0],
                                &val[1], ierr);
    }
    ~PreciseOrbit() {
        long ierr[1];
        if (orbit.id) ko_orbit_close(&orbit, ierr);
    }

    /* The state at UTC time t; ierr keeps the call's error word. */
    long state(double t, double pos[3], double vel[3]) {
        long mode = 0, ref = 1;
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

/* Across the leap second of 2017-01-01 the span is elapsed time: the state
 * a day later is the Kepler state of 86401 s (a UTC span is 7.5 km short),
 * every call without a warning. */
TEST(PropagPrecise, LeapSecondIsElapsedTime) {
    ko_test::Time leap; // TAI - UTC 36 s, then 37 s from 6210.0
    PreciseOrbit o;
    o.tid = &leap.time.id;
    o.t0 = kt::kLeap2016 - 0.1;
    ASSERT_EQ(o.init(), 0);
    for (double t : {o.t0 + 0.05, kt::kLeap2016, kt::kLeap2016 + 0.1, o.t0 + 1.0}) {
        SCOPED_TRACE(t);
        double p[3], v[3], kp[3], kv[3];
        ASSERT_EQ(o.state(t, p, v), 0);
        EXPECT_EQ(o.ierr[0], 0);
        o.kepler_fixed(t, kp, kv);
        EXPECT_LT(dist(p, kp), 1e-3);
        EXPECT_LT(dist(v, kv), 1e-6);
    }
}

/* The 10 x 10 field of the default gravity file against an independent
 * integration (make_cowell_10x10.py: DOP853 at rtol 1e-13, the field by
 * another recursion, ERFA frames): 1 cm up to an orbit, 0.1 m after a day
 * (the two agree to 3 mm). The fixture's states are mean of 2000, changed to
 * and from the Roraz-fixed frame of ko_osv_compute by the library's own
 * frame change, so that the comparison is of the integration and the field
 * (the frames agree with ERFA's to 2e-9 rad in position; their velocity
 * terms are the frame tests' matter). The orbit numbering of the precise
 * orbit id finds the fixture's next node: ko_orbit_to_time within 1 ms (it
 * is within 2 us), ko_time_to_orbit counting from it, and ko_orbit_info with
 * the node's own state (|z| within the search's 1 cm). */
TEST(OrbitCartInitPrecise, TenByTenFieldAgainstAnIndependentIntegration) {
    std::ifstream in(kDataDir + "/cowell_10x10.txt");
    ASSERT_TRUE(in) << "cowell_10x10.txt";
    double initial[6] = {}, node = 0.0;
    std::vector<std::array<double, 7>> samples;
    for (std::string line; std::getline(in, line);) {
        std::istringstream w(line);
        std::string key;
        w >> key;
        if (key == "initial") {
            for (double &x : initial)
                w >> x;
        } else if (key == "state") {
            std::array<double, 7> r;
            for (double &x : r)
                w >> x;
            samples.push_back(r);
        } else if (key == "node") {
            w >> node;
        }
    }
    ASSERT_EQ(samples.size(), 7u);
    ko_precise_config c = PreciseOrbit::two_body(10);
    c.gravity_flag = 1;
    std::strcpy(c.gravity_file, "egm96.grv");
    c.degree = c.order = 10;
    PreciseOrbit o;
    double pos0[3], vel0[3];
    change_frame(o.tid, GEO_MEAN_2000, RORAZ_FIXED, kT0, initial, initial + 3, pos0, vel0);
    ASSERT_EQ(o.init_at(&c, pos0, vel0), 0);
    for (const auto &r : samples) {
        SCOPED_TRACE(r[0]);
        const double t = kT0 + r[0] / 86400.0;
        double p[3], v[3], pi[3], vi[3];
        ASSERT_EQ(o.state(t, p, v), 0);
        change_frame(o.tid, RORAZ_FIXED, GEO_MEAN_2000, t, p, v, pi, vi);
        EXPECT_LT(dist(pi, &r[1]), r[0] <= 6000.0 ? 0.01 : 0.1);
        EXPECT_LT(dist(vi, &r[4]), r[0] <= 6000.0 ? 1e-5 : 1e-4);
    }

    long orbit = 1001, sec = 0, usec = 0, utc = 1, ierr[1];
    double anx = 0.0;
    ASSERT_EQ(ko_orbit_to_time(&o.orbit, &orbit, &sec, &usec, &utc, &anx, ierr), 0);
    EXPECT_NEAR((anx - node) * 86400.0, 0.0, 1e-3);
    double later = anx + 10.0 / 86400.0;
    long n = 0;
    ASSERT_EQ(ko_time_to_orbit(&o.orbit, &utc, &later, &n, &sec, &usec, ierr), 0);
    EXPECT_EQ(n, 1001);
    EXPECT_NEAR(sec + 1e-6 * usec, 10.0, 1e-3);
    double res[KO_ORBIT_INFO_NUM_RESULTS];
    ASSERT_EQ(ko_orbit_info(&o.orbit, &orbit, res, ierr), 0);
    EXPECT_NEAR((res[5] - node) * 86400.0, 0.0, 1e-3);
    EXPECT_LE(std::fabs(res[8]), 0.01);
    EXPECT_GT(res[11], 0.0) << "heading north";
}

/* J2 alone turns the node, from one ANX to the next, by the first-order
 * rate -(3/2) n J2 (R / a)^2 cos i over the nodal period, with a and i the
 * means of the osculating values over that orbit (their short-period terms,
 * of order J2, would otherwise enter the rate at first order): 0.1 % (it is
 * 0.08 %, the size of the theory's second-order terms, J2 (R / a)^2). The
 * nodes come from ko_orbit_to_time of the precise orbit id; the node
 * longitude and i are taken about the Roraz's pole between the two. */
TEST(OrbitCartInitPrecise, J2NodeDriftFromNodeToNode) {
    ko_precise_config c = PreciseOrbit::two_body(10);
    c.gravity_flag = 1;
    PreciseOrbit o;
    ASSERT_EQ(o.init_with(&c), 0);
    double t[2];
    for (int k = 0; k < 2; ++k) {
        long orbit = 1001 + k, sec = 0, usec = 0, utc = 1, ierr[1];
        ASSERT_EQ(ko_orbit_to_time(&o.orbit, &orbit, &sec, &usec, &utc, &t[k], ierr), 0);
    }
    const double mid = 0.5 * (t[0] + t[1]), z[3] = {0, 0, 1}, none[3] = {0, 0, 0};
    double pole[3], dummy[3];
    change_frame(o.tid, RORAZ_FIXED, GEO_MEAN_2000, mid, z, none, pole, dummy);
    auto inertial = [&](double time, double p[3], double v[3]) {
        double pf[3], vf[3];
        EXPECT_EQ(o.state(time, pf, vf), 0);
        change_frame(o.tid, RORAZ_FIXED, GEO_MEAN_2000, time, pf, vf, p, v);
    };
    // Node longitudes about the pole: the node positions in the plane normal
    // to it, the angle from the first to the second turning about it.
    double n0[3], n1[3], v[3];
    inertial(t[0], n0, v);
    inertial(t[1], n1, v);
    const double cross[3] = {n0[1] * n1[2] - n0[2] * n1[1], n0[2] * n1[0] - n0[0] * n1[2],
                             n0[0] * n1[1] - n0[1] * n1[0]};
    const double dot = n0[0] * n1[0] + n0[1] * n1[1] + n0[2] * n1[2];
    const double turned =
        std::atan2(cross[0] * pole[0] + cross[1] * pole[1] + cross[2] * pole[2], dot);
    // Means over the orbit of the osculating a (vis-viva) and i.
    const double mu = kGm * 1e9;
    double a_mean = 0.0, i_mean = 0.0;
    const int n = 200;
    for (int k = 0; k < n; ++k) {
        double p[3], w[3];
        inertial(t[0] + (t[1] - t[0]) * (k + 0.5) / n, p, w);
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        a_mean += 1.0 / (2.0 / r - (w[0] * w[0] + w[1] * w[1] + w[2] * w[2]) / mu) / n;
        const double h[3] = {p[1] * w[2] - p[2] * w[1], p[2] * w[0] - p[0] * w[2],
                             p[0] * w[1] - p[1] * w[0]};
        const double hn = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
        i_mean += std::acos((h[0] * pole[0] + h[1] * pole[1] + h[2] * pole[2]) / hn) / n;
    }
    const double j2 = 0.484169545e-3 * std::sqrt(5.0); // the field's zero-tide C20
    const double re = 6378136.0, nm = std::sqrt(mu / (a_mean * a_mean * a_mean));
    const double rate = -1.5 * nm * j2 * (re / a_mean) * (re / a_mean) * std::cos(i_mean);
    const double expected = rate * (t[1] - t[0]) * 86400.0;
    EXPECT_NEAR(turned / expected - 1.0, 0.0, 1e-3) << turned << " rad against " << expected;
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

/* A configuration text not terminated within its slot (a record written
 * past ko_propag_config) gives no path: the input is refused rather than
 * given a cut path, and the driver fails with code 0, the state untouched. */
TEST(PropagPrecise, PathThatCannotBeMadeFailsThePropagation) {
    PreciseOrbit o;
    ASSERT_EQ(o.init(), 0);
    auto *rec = static_cast<ko_propag_rec *>(KO_Orbit_id_record(&o.orbit)->propag.id);
    auto in = std::make_unique<ko_cowell_input>();
    ASSERT_EQ(KO_Propag_precise_input(rec, kT0 + 0.25, kT0, in.get()), 0);
    EXPECT_EQ(std::string(in->gravity_path), kDataDir + "/egm96_degree3.grv");
    EXPECT_EQ(in->span, 21600.0);
    for (char *text : {rec->precise_config.model_dir, rec->precise_config.gravity_file}) {
        SCOPED_TRACE(text == rec->precise_config.model_dir ? "directory" : "file");
        const std::string kept(text);
        std::memset(text, 'x', KO_PRECISE_CONFIG_STR);
        EXPECT_EQ(KO_Propag_precise_input(rec, kT0 + 0.25, kT0, in.get()), -1);
        const long ref = 1;
        const double t = kT0 + 0.25, x = rec->pos[0];
        double p[3], v[3], a[3];
        ko_err_struct err;
        EXPECT_EQ(KO_Propag_precise(&KO_Orbit_id_record(&o.orbit)->propag, &ref, &t, p, v, a, &err),
                  -1);
        EXPECT_EQ(
            KO_Err_stored(kelvo::ko::propag_precise::kId, kelvo::ko::propag_precise::kCowell, &err),
            1);
        EXPECT_EQ(rec->pos[0], x);
        std::memset(text, 0, KO_PRECISE_CONFIG_STR);
        std::memcpy(text, kept.data(), kept.size());
    }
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
