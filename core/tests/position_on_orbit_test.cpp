// The true latitude of an Roraz-fixed state on the three reference planes,
// against the closed forms of a central-force orbit built in the frame of the
// angle: u = w + nu, du/dt = h / r^2 and d2u/dt2 = -2 h rdot / r^3.
#include "kelvo_lib_coords.h"
#include "kelvo_lib_errors.h"
#include "kelvo_lib_kepl.h"
#include "kelvo_lib_run.h"
#include "kl_kepl.h"
#include "kl_run.h"
#include "time_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kD2R = 0.017453292519943295;
constexpr unsigned long kTop = 1UL << (sizeof(long) * 8 - 1);
constexpr double kDay = 6005.3; // UTC, days since 2000 (June 2016)

// Daily rows 6000-6010: TAI-UTC 36 s, UT1-UTC 0.3 s; the pole, when asked
// for, put 0.05 and 0.08 deg off the Roraz-fixed Z axis (a hundred times the
// real offset, so that the plane normal to it visibly differs from the
// equator).
struct Times {
    std::vector<kt::Row> rows;
    std::vector<kl_pole_record> poles;
    kt::Mirror mirror;
    kt::TimeId time;
    explicit Times(bool with_pole) : rows(make_rows()), mirror(rows) {
        if (with_pole) {
            poles.assign(rows.size(), kl_pole_record{0.05, 0.08});
            mirror.data.pole = poles.data();
        }
        time.init(1, &mirror.data);
    }
    static std::vector<kt::Row> make_rows() {
        std::vector<kt::Row> r;
        for (int d = 6000; d <= 6010; ++d)
            r.push_back({double(d), 36.0, 0.3});
        return r;
    }
};

struct State {
    double p[3], v[3], a[3];
};

// A state of the orbit a = 7000 km, e = 0.05, i = 60, raan = 30, w = 40 deg
// at mean anomaly m in some inertial frame, with a central acceleration, and
// its argument of latitude (deg), its rate (deg/s) and acceleration (deg/s^2).
struct Expected {
    State s;
    double u, rate, acc;
    double acc_scale; /* 2 h v / r^3, the size of the acceleration's terms */
};

Expected orbit_at(double m) {
    const double gm = 3.9860044e14;
    double el[6] = {7000e3, 0.05, 60.0, 30.0, 40.0, m};
    Expected x;
    kl_model_id model{nullptr};
    long mode = 0, ierr[1];
    EXPECT_EQ(kl_kepl_to_cart(&model, &mode, el, x.s.p, x.s.v, ierr), 0);
    const double r = std::sqrt(x.s.p[0] * x.s.p[0] + x.s.p[1] * x.s.p[1] + x.s.p[2] * x.s.p[2]);
    for (int k = 0; k < 3; ++k)
        x.s.a[k] = -gm * x.s.p[k] / (r * r * r);
    const double h[3] = {x.s.p[1] * x.s.v[2] - x.s.p[2] * x.s.v[1],
                         x.s.p[2] * x.s.v[0] - x.s.p[0] * x.s.v[2],
                         x.s.p[0] * x.s.v[1] - x.s.p[1] * x.s.v[0]};
    const double hm = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    const double rdot = (x.s.p[0] * x.s.v[0] + x.s.p[1] * x.s.v[1] + x.s.p[2] * x.s.v[2]) / r;
    double nu, ecc;
    kl_err_struct err;
    EXPECT_EQ(KL_Kepler(m, 0.05, &nu, &ecc, &err), 0);
    x.u = std::fmod(40.0 + nu, 360.0);
    x.rate = hm / (r * r) / kD2R;
    x.acc = -2.0 * hm * rdot / (r * r * r) / kD2R;
    const double speed = std::sqrt(x.s.v[0] * x.s.v[0] + x.s.v[1] * x.s.v[1] + x.s.v[2] * x.s.v[2]);
    x.acc_scale = 2.0 * hm * speed / (r * r * r) / kD2R;
    return x;
}

// The state in another frame through the public frame change.
State change(kl_time_id *time, long from, long to, const State &in) {
    kl_model_id model{nullptr};
    long mode = 3, ref = 1;
    double t = kDay;
    State out{};
    State copy = in;
    EXPECT_GE(kl_change_cart_cs(&model, time, &mode, &from, &to, &ref, &t, copy.p, copy.v, copy.a,
                                out.p, out.v, out.a),
              0);
    return out;
}

struct Result {
    long status;
    unsigned long word;
    double angle = -9, rate = -9, acc = -9;
};

Result position_on_orbit(kl_time_id *time, long type, State ef, long deriv) {
    kl_model_id model{nullptr};
    long ref = 1, ierr[1] = {-1};
    double t = kDay;
    Result r;
    r.status = kl_position_on_orbit(&model, time, &type, &ref, &t, ef.p, ef.v, ef.a, &deriv,
                                    &r.angle, &r.rate, &r.acc, ierr);
    r.word = static_cast<unsigned long>(ierr[0]);
    return r;
}

double angle_diff(double a, double b) {
    return std::remainder(a - b, 360.0);
}

// Built in the true-of-date frame (types 0 and 1) or in the mean frame of
// J2000 (type 2), taken to the Roraz-fixed frame and given to the function:
// it must find the orbit's own argument of latitude in the frame of the type
// (1e-9 deg, the rounding of two frame changes), and its two rates whatever
// the node (1e-12 relative, and 1e-9 of the size of the acceleration's terms). Without pole data
// the Roraz-fixed Z axis is the true pole, so types 0 and 1 agree.
TEST(PositionOnOrbit, ArgumentOfLatitudeInTheFrameOfTheType) {
    Times times(false);
    struct Case {
        long type, frame;
    } cases[] = {{0, 5}, {1, 5}, {2, 3}};
    for (const Case &c : cases) {
        for (double m : {0.0, 50.0, 170.0, 200.0, 355.0}) {
            const Expected x = orbit_at(m);
            const State ef = change(&times.time.id, c.frame, 7, x.s);
            const Result r = position_on_orbit(&times.time.id, c.type, ef, 2);
            ASSERT_EQ(r.status, 0) << c.type << " " << m;
            EXPECT_EQ(r.word, 0UL);
            EXPECT_NEAR(angle_diff(r.angle, x.u), 0.0, 1e-9) << c.type << " " << m;
            EXPECT_GE(r.angle, 0.0);
            EXPECT_LT(r.angle, 360.0);
            EXPECT_NEAR(r.rate, x.rate, 1e-12 * x.rate) << c.type << " " << m;
            EXPECT_NEAR(r.acc, x.acc, 1e-9 * x.acc_scale) << c.type << " " << m;
        }
    }
    // The J2000 orbit read on the true equator of date is another orbit: the
    // 16 years of precession move its node by about 0.2 deg.
    const Expected x = orbit_at(50.0);
    const State ef = change(&times.time.id, 3, 7, x.s);
    EXPECT_GT(std::fabs(angle_diff(position_on_orbit(&times.time.id, 0, ef, 0).angle, x.u)), 0.05);
}

// With the pole off the Z axis of date, type 1 counts from the node on the
// plane normal to the Roraz-fixed Z axis: the node of the orbit normal h on
// the pole p of that plane is n = p x h, and u = atan2((h x n) . r, n . r)
// with p the Roraz-fixed Z axis expressed in the true-of-date frame. The two
// nodes are fixed directions of the orbit plane, d apart; a position between
// them (u = -d/2 from the Roraz-fixed node, +d/2 from the true one) lies on
// opposite sides of the two equators, so the half orbit must be told from the
// Roraz-fixed height.
TEST(PositionOnOrbit, NodeOnThePlaneNormalToTheRorazFixedAxis) {
    Times times(true);
    kl_model_id model{nullptr};
    long mode = 1, ef_frame = 7, tod = 5, ref = 1;
    double t = kDay, z[3] = {0, 0, 1}, zv[3] = {0, 0, 0}, za[3] = {0, 0, 0}, p[3], pv[3], pa[3];
    ASSERT_GE(kl_change_cart_cs(&model, &times.time.id, &mode, &ef_frame, &tod, &ref, &t, z, zv, za,
                                p, pv, pa),
              0);
    ASSERT_GT(std::hypot(p[0], p[1]), 1e-3) << "the pole must be visibly off the true pole";
    auto node_angle = [&p](const Expected &x) {
        const double *r = x.s.p, *v = x.s.v;
        const double h[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2],
                             r[0] * v[1] - r[1] * v[0]};
        const double n[3] = {p[1] * h[2] - p[2] * h[1], p[2] * h[0] - p[0] * h[2],
                             p[0] * h[1] - p[1] * h[0]};
        const double hn[3] = {h[1] * n[2] - h[2] * n[1], h[2] * n[0] - h[0] * n[2],
                              h[0] * n[1] - h[1] * n[0]};
        const double hm = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
        return std::atan2((hn[0] * r[0] + hn[1] * r[1] + hn[2] * r[2]) / hm,
                          n[0] * r[0] + n[1] * r[1] + n[2] * r[2]) /
               kD2R;
    };
    const double d = angle_diff(orbit_at(10.0).u, node_angle(orbit_at(10.0)));
    ASSERT_GT(std::fabs(d), 1e-3) << "the two nodes must be visibly apart";
    // Mean anomaly at which the argument of latitude of date is d / 2.
    const double nu = (0.5 * d - 40.0) * kD2R, e = 0.05;
    const double ecc = 2.0 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(0.5 * nu));
    const double between = std::fmod((ecc - e * std::sin(ecc)) / kD2R + 360.0, 360.0);
    for (double m : {10.0, 100.0, 190.0, 280.0, between}) {
        const Expected x = orbit_at(m);
        const double u = node_angle(x);
        const State ef = change(&times.time.id, 5, 7, x.s);
        const Result one = position_on_orbit(&times.time.id, 1, ef, 1);
        ASSERT_EQ(one.status, 0) << m;
        EXPECT_NEAR(angle_diff(one.angle, u), 0.0, 1e-9) << m;
        EXPECT_NEAR(one.rate, x.rate, 1e-12 * x.rate) << m;
        const Result zero = position_on_orbit(&times.time.id, 0, ef, 1);
        EXPECT_NEAR(angle_diff(zero.angle, x.u), 0.0, 1e-9) << m;
        EXPECT_NEAR(angle_diff(zero.angle, one.angle), d, 1e-9) << m;
    }
}

// Only the derivatives asked for are written; the others stay 0.
TEST(PositionOnOrbit, DerivativesAsAsked) {
    Times times(false);
    const Expected x = orbit_at(50.0);
    const State ef = change(&times.time.id, 5, 7, x.s);
    for (long deriv : {0L, 1L, 2L}) {
        const Result r = position_on_orbit(&times.time.id, 0, ef, deriv);
        ASSERT_EQ(r.status, 0);
        EXPECT_NEAR(r.angle, x.u, 1e-9);
        EXPECT_EQ(r.rate == 0.0, deriv == 0) << deriv;
        EXPECT_EQ(r.acc == 0.0, deriv != 2) << deriv;
    }
}

// Each refusal sets its own bit and leaves the outputs 0. An angle type that
// names no plane is refused before any frame change, which a time id that is
// not initialised would fail; a polar ray and an equatorial orbit, which stay
// exactly so through a change about the Z axis alone (no pole data), have no
// node.
TEST(PositionOnOrbit, Refusals) {
    Times times(false);
    kl_time_id none{nullptr};
    const State polar{{0, 0, 7000e3}, {0, 0, 100.0}, {0, 0, -8.0}};
    const State equatorial{{7000e3, 1e5, 0}, {-100.0, 7500.0, 0}, {-8.0, 0, 0}};
    const Expected x = orbit_at(50.0);
    const State inclined = change(&times.time.id, 5, 7, x.s);
    struct Case {
        const char *what;
        kl_time_id *time;
        long type;
        const State *s;
        long code;
    } cases[] = {
        {"angle type 3", &none, 3, &inclined, 0},
        {"angle type -1", &times.time.id, -1, &inclined, 0},
        {"frame change fails", &none, 0, &inclined, 1},
        {"frame change of the pole fails", &none, 1, &inclined, 1},
        {"velocity along the position", &times.time.id, 0, &polar, 3},
        {"orbit in the true equator", &times.time.id, 0, &equatorial, 4},
        {"orbit normal to the Roraz-fixed axis", &times.time.id, 1, &equatorial, 4},
    };
    for (const Case &c : cases) {
        const Result r = position_on_orbit(c.time, c.type, *c.s, 2);
        EXPECT_EQ(r.status, -1) << c.what;
        EXPECT_EQ(r.word, kTop | (1UL << c.code)) << c.what;
        EXPECT_EQ(r.angle, 0.0) << c.what;
        EXPECT_EQ(r.rate, 0.0) << c.what;
        EXPECT_EQ(r.acc, 0.0) << c.what;
    }
}

// Closes every run a test made, so that tests do not depend on their order.
struct PositionOnOrbitRuns : ::testing::Test {
    void TearDown() override {
        for (long i = 0; i < KL_MAX_RUN_IDS; ++i)
            KL_Run_close(&i);
    }
};

// The twin reads the run's model and time ids; an unknown run gives -1 and
// writes nothing.
TEST_F(PositionOnOrbitRuns, TwinUsesTheRunsIdsAndRefusesUnknownRuns) {
    Times times(false);
    kl_model_id model{nullptr};
    long sat = 200, run = -1, ierr[1];
    ASSERT_EQ(kl_run_init(&sat, &times.time.id, &model, &run, ierr), 0);
    const Expected x = orbit_at(50.0);
    State ef = change(&times.time.id, 5, 7, x.s);
    long type = 0, ref = 1, deriv = 1;
    double t = kDay, angle = -9, rate = -9, acc = -9;
    ASSERT_EQ(kl_position_on_orbit_run(&run, &type, &ref, &t, ef.p, ef.v, ef.a, &deriv, &angle,
                                       &rate, &acc, ierr),
              0);
    EXPECT_NEAR(angle, x.u, 1e-9);
    for (long bad : {long(KL_MAX_RUN_IDS), -1L, run + 1}) {
        long untouched[1] = {12345};
        double a2 = -9, r2 = -9, c2 = -9;
        EXPECT_EQ(kl_position_on_orbit_run(&bad, &type, &ref, &t, ef.p, ef.v, ef.a, &deriv, &a2,
                                           &r2, &c2, untouched),
                  -1);
        EXPECT_EQ(untouched[0], 12345);
        EXPECT_EQ(a2, -9.0);
    }
}

} // namespace
