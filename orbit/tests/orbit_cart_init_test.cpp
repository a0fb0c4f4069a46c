// Orbit id from one cartesian state vector: the record and its mean-Keplerian
// propagation, the node time against a numerical integration, and the
// refusals in their order.
#include "cart_init/cart_init_ids.h"
#include "kelvo_orbit_cart_init.h"
#include "kelvo_orbit_osv.h"
#include "kelvo_orbit_to_time.h"
#include "orbit_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using ko_test::error_word;
using ko_test::Orbit;

constexpr double kDay = 86400.0;
constexpr double kPi = 3.14159265358979323846;
/* The Roraz's GM (m^3/s^2), equatorial radius (m), J2 and rotation rate (rad/s). */
constexpr double kMu = 3.986004415e14, kRe = 6378137.0, kJ2 = 1.08262668e-3;
constexpr double kOmega = 7.292115146706979e-5;

using State = std::array<double, 6>;

/* Two-body plus J2 acceleration. */
State derivative(const State &s) {
    const double x = s[0], y = s[1], z = s[2];
    const double r2 = x * x + y * y + z * z, r = std::sqrt(r2);
    const double k = -kMu / (r2 * r), f = 1.5 * kJ2 * kRe * kRe / r2, z2 = 5.0 * z * z / r2;
    return {s[3],
            s[4],
            s[5],
            k * x * (1 + f * (1 - z2)),
            k * y * (1 + f * (1 - z2)),
            k * z * (1 + f * (3 - z2))};
}

State rk4(const State &s, double h) {
    auto add = [](const State &a, const State &b, double c) {
        State o;
        for (int i = 0; i < 6; ++i)
            o[i] = a[i] + c * b[i];
        return o;
    };
    const State k1 = derivative(s), k2 = derivative(add(s, k1, h / 2));
    const State k3 = derivative(add(s, k2, h / 2)), k4 = derivative(add(s, k3, h));
    State o;
    for (int i = 0; i < 6; ++i)
        o[i] = s[i] + h / 6 * (k1[i] + 2 * k2[i] + 2 * k3[i] + k4[i]);
    return o;
}

/* Seconds from the state back to the ascending node (z = 0 going north),
 * integrated backwards in 1 s steps and the crossing step bisected. */
double seconds_back_to_node(State s) {
    double t = 0.0;
    for (;;) {
        const State prev = rk4(s, -1.0);
        if (prev[2] <= 0.0 && s[2] > 0.0) {
            double lo = 0.0, hi = 1.0; /* seconds back from s */
            for (int i = 0; i < 60; ++i) {
                const double mid = 0.5 * (lo + hi);
                (rk4(s, -mid)[2] > 0.0 ? lo : hi) = mid;
            }
            return t + 0.5 * (lo + hi);
        }
        s = prev;
        t += 1.0;
    }
}

/* A near-circular sun-synchronous-like orbit u_deg past its node, given in
 * the Roraz-fixed frame (inertial velocity less omega x r). */
struct Cart {
    double pos[3], vel[3];
    State inertial;
};
Cart sample_state(double u_deg = 60.0) {
    const double a = 7078137.0, inc = 98.2 * kPi / 180.0, u = u_deg * kPi / 180.0;
    const double v = std::sqrt(kMu / a);
    Cart c{};
    const double p[3] = {a * std::cos(u), a * std::sin(u) * std::cos(inc),
                         a * std::sin(u) * std::sin(inc)};
    const double w[3] = {-v * std::sin(u), v * std::cos(u) * std::cos(inc),
                         v * std::cos(u) * std::sin(inc)};
    for (int k = 0; k < 3; ++k) {
        c.pos[k] = p[k];
        c.inertial[k] = p[k];
        c.inertial[k + 3] = w[k];
    }
    c.vel[0] = w[0] + kOmega * p[1];
    c.vel[1] = w[1] - kOmega * p[0];
    c.vel[2] = w[2];
    return c;
}

/* The orbit id holds the state and a mean-Keplerian propagation whose
 * validity it reports; the propagation gives the state back at its own time
 * (the model's mean-to-osculating round trip, centimetres) in the state's
 * own orbit, also when the model's node lies ahead of the state. The node
 * that opens that orbit agrees with a J2 integration of the same state
 * within 10 ms (the model's first-order J2 theory and J3/J4 secular terms
 * stay below that over a sixth of an orbit; the Roraz-fixed pole is the
 * integration's z axis up to polar motion, 1 ms), and within 20 ms when it
 * lies most of an orbit back (the theory's nodal period is some milliseconds
 * off). */
TEST(OrbitCartInit, MeanKeplerianOrbitIdAndItsNode) {
    for (double u : {60.0, -60.0}) {
        SCOPED_TRACE(u);
        ko_test::Time t;
        Cart c = sample_state(u);
        long sat = 200, ref = 2, orbit = 1234, ierr[1] = {-1};
        double time = 6210.5, v0 = 0.0, v1 = 0.0;
        kl_model_id model{nullptr};
        Orbit o;
        ASSERT_EQ(ko_orbit_cart_init(&sat, &model, &t.time.id, &ref, &time, c.pos, c.vel, &orbit,
                                     &v0, &v1, &o.id, ierr),
                  0);
        EXPECT_EQ(ierr[0], 0);
        EXPECT_EQ(ko_orbit_get_mode(&o.id), KO_ORBIT_INIT_CART_MODE);
        ko_val_time val{};
        ASSERT_EQ(ko_orbit_get_val_time(&o.id, &val), 0);
        EXPECT_EQ(v0, val.start);
        EXPECT_EQ(v1, val.stop);
        const ko_orbit_id_rec *r = KO_Orbit_id_record(&o.id);
        ASSERT_EQ(r->num_rec, 1);
        EXPECT_EQ(r->osv[0].ut1, 6210.5);
        EXPECT_NEAR((r->osv[0].tai - r->osv[0].utc) * kDay, 37.0, 1e-6);
        EXPECT_EQ(r->osv[0].abs_orbit, 1234);

        long mode = 0;
        double at = time, pos[3], vel[3], acc[3];
        ASSERT_GE(ko_osv_compute(&o.id, &mode, &ref, &at, pos, vel, acc, ierr), 0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(pos[k], c.pos[k], 0.1);
            EXPECT_NEAR(vel[k], c.vel[k], 1e-4);
        }
        ko_propag_data d{};
        ASSERT_EQ(KO_Propag_get_data(&r->propag, &d), 0);
        EXPECT_EQ(d.orbit, 1234);

        long sec = 0, usec = 0;
        double node = 0.0;
        ASSERT_EQ(ko_orbit_to_time(&o.id, &orbit, &sec, &usec, &ref, &node, ierr), 0);
        const double expected = 6210.5 - seconds_back_to_node(c.inertial) / kDay;
        EXPECT_NEAR((node - expected) * kDay, 0.0, u > 0 ? 0.01 : 0.02);
    }
}

/* Checks in their order; every refusal leaves the handle none. */
TEST(OrbitCartInit, RefusalsInTheirOrder) {
    namespace ci = kelvo::ko::orbit_cart_init;
    ko_test::Time t;
    Orbit taken;
    Cart c = sample_state();
    kl_model_id model{nullptr};
    kl_time_id no_time{nullptr};
    {
        long sat = 200, ref = 2, orbit = 1, ierr[1];
        double time = 6210.5, v0, v1;
        ASSERT_EQ(ko_orbit_cart_init(&sat, &model, &t.time.id, &ref, &time, c.pos, c.vel, &orbit,
                                     &v0, &v1, &taken.id, ierr),
                  0);
    }
    const struct {
        long sat, ref;
        double time;
        bool no_time_id, taken_handle;
        long code;
        const char *what;
    } cases[] = {
        {300, 9, 6210.5, true, true, ci::kGeoSatellite, "geostationary before all else"},
        {-77, 9, 6210.5, true, true, ci::kWrongSatId, "then the satellite id"},
        {200, 4, 6210.5, true, true, ci::kWrongTimeRef, "then the time reference"},
        {200, 2, 6210.5, true, true, ci::kTimeIdNotInit, "then the time id"},
        {200, 2, 6210.5, false, true, ci::kOrbitIdInit, "then the handle"},
        {200, 2, 36524.0, false, false, ci::kTimeRange, "UT1 at the end of the range"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        long sat = k.sat, ref = k.ref, orbit = 1, ierr[1] = {0};
        double time = k.time, v0, v1;
        Orbit fresh;
        ko_orbit_id *handle = k.taken_handle ? &taken.id : &fresh.id;
        kl_time_id *time_id = k.no_time_id ? &no_time : &t.time.id;
        EXPECT_EQ(ko_orbit_cart_init(&sat, &model, time_id, &ref, &time, c.pos, c.vel, &orbit, &v0,
                                     &v1, handle, ierr),
                  -1);
        EXPECT_EQ(ierr[0], error_word(k.code));
        EXPECT_EQ(fresh.id.id, nullptr);
    }
    /* GPS time is accepted and converted (GPS = TAI - 19 s). */
    long sat = 200, ref = 3, orbit = 1, ierr[1];
    double time = 6210.5, v0, v1;
    Orbit gps;
    ASSERT_EQ(ko_orbit_cart_init(&sat, &model, &t.time.id, &ref, &time, c.pos, c.vel, &orbit, &v0,
                                 &v1, &gps.id, ierr),
              0);
    const ko_orbit_id_rec *r = KO_Orbit_id_record(&gps.id);
    EXPECT_NEAR((r->osv[0].tai - 6210.5) * kDay, 19.0, 1e-6);
}

/* A state the mean-Keplerian model cannot take (the centre of the Roraz)
 * fails the propagation: the orbit id is closed again, the handle stays none
 * and the time id is left with no user. */
TEST(OrbitCartInit, FailedPropagationLeavesNothingLinked) {
    ko_test::Time t;
    long sat = 200, ref = 2, orbit = 1, ierr[1];
    double time = 6210.5, v0, v1, pos[3] = {0, 0, 0}, vel[3] = {0, 0, 0};
    kl_model_id model{nullptr};
    Orbit o;
    EXPECT_EQ(ko_orbit_cart_init(&sat, &model, &t.time.id, &ref, &time, pos, vel, &orbit, &v0, &v1,
                                 &o.id, ierr),
              -1);
    EXPECT_EQ(ierr[0], error_word(kelvo::ko::orbit_cart_init::kPropagation));
    EXPECT_EQ(o.id.id, nullptr);
    EXPECT_EQ(KL_Is_used(&t.time.id), 0);
}

} // namespace
