/* The first-order J2 mean/osculating pair, checked against a numerically
 * integrated J2 trajectory and against itself. */
#include "kepl/kepl_ids.h"
#include "kepl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kelvo::kl;
using kepl_test::codes_of;
using kepl_test::kModel;

namespace {

constexpr double kD2R = 0.017453292519943295;

struct Orbit {
    const char *what;
    double el[6]; /* mean a (m), e, i, raan, w, m (deg) */
    /* e large enough for w and m to be checked apart: the theory leaves
     * second-order errors of order J2^2 / e in each (1e-4 rad at e = 0.01, 1e-5
     * at e = 0.05), while their sum w + m stays within 2e-6 rad. */
    bool perigee_defined;
    /* Bound on e and on the angles' departure from a line (rad). */
    double tol = 1e-5;
};

/* Mean elements of J2-only motion: a and e constant, i constant, raan, w and m
 * linear in time, up to the second-order terms that a first-order theory
 * leaves (relative J2^2 ~ 1e-6: a few metres in a). The osculating a swings by
 * some 10 km over an orbit (a few hundred metres at low inclination and
 * eccentricity), e by 1e-3 and the angles by 1e-3 rad, so a wrong
 * sign or factor in any short-period term shows. Samples every 60 s over two
 * orbits of a fixed-step fourth-order Runge-Kutta integration (10 s steps, a
 * position error below a metre). */
TEST(KeplMeanOsc, MeanElementsOfAJ2TrajectoryAreSecular) {
    const Orbit orbits[] = {
        {"inclined eccentric", {7000e3, 0.05, 60.0, 30.0, 40.0, 50.0}, false},
        {"sun-synchronous near circular", {7078e3, 0.0012, 98.2, 10.0, 90.0, 200.0}, false},
        {"polar", {7500e3, 0.1, 90.0, 100.0, 300.0, 20.0}, false},
        {"low inclination", {6900e3, 0.01, 5.0, 100.0, 300.0, 20.0}, false},
        {"retrograde eccentric", {8000e3, 0.2, 120.0, 200.0, 10.0, 180.0}, true},
        {"eccentric", {9000e3, 0.3, 50.0, 100.0, 300.0, 20.0}, true},
        /* High in e and far from the Roraz: the first-order theory holds here to
         * 8e-7 in e and 1.5e-6 rad in the angles, which shows the terms in e^2
         * that the orbits above leave below 1e-5. */
        {"highly eccentric", {20000e3, 0.6, 40.0, 100.0, 300.0, 20.0}, true, 2e-6},
    };
    for (const Orbit &o : orbits) {
        kl_kepl_elements mean0, corr, osc;
        KL_Set_kepl_elements(0, 5, o.el, &mean0);
        kl_err_struct err;
        ASSERT_EQ(kepl::mean_to_osc(kModel, &mean0, &corr, &osc, &err), 0) << o.what;
        osc.kind = 0;
        double p[4], v[4], a[4];
        ASSERT_EQ(kepl::kep_car(kModel, &osc, p, v, a, &err), 0) << o.what;
        kepl_test::Vec6 y{p[1], p[2], p[3], v[1], v[2], v[3]};

        const double period = 2.0 * M_PI * std::sqrt(std::pow(o.el[0], 3) / kModel.gm);
        const double h = 10.0;
        const int steps = static_cast<int>(2.0 * period / h);
        std::vector<double> t, inc, raan, w, m, lam;
        double max_da = 0.0, max_de = 0.0, osc_da = 0.0;
        for (int n = 0; n <= steps; ++n) {
            if (n % 6 == 0) {
                const double pos[4] = {0, y[0], y[1], y[2]};
                const double vel[4] = {0, y[3], y[4], y[5]};
                kl_kepl_elements o1, mn;
                ASSERT_GE(kepl::car_kep(kModel, pos, vel, 5, &o1, &err), 0);
                ASSERT_EQ(kepl::osc_to_mean(kModel, &o1, &mn, &err), 0) << o.what << " " << n;
                max_da = std::fmax(max_da, std::fabs(mn.a - o.el[0]));
                max_de = std::fmax(max_de, std::fabs(mn.e - o.el[1]));
                osc_da = std::fmax(osc_da, std::fabs(o1.a - o.el[0]));
                t.push_back(n * h);
                inc.push_back(mn.i);
                raan.push_back(mn.raan);
                w.push_back(mn.w);
                m.push_back(mn.m);
                lam.push_back(mn.w + mn.m);
            }
            y = kepl_test::rk4_step(y, h, kModel);
        }
        for (auto *series : {&raan, &w, &m, &lam})
            kepl_test::unwrap_deg(*series);
        EXPECT_GT(osc_da, 200.0) << o.what << ": the test needs a visible short-period swing";
        EXPECT_LT(max_da, 100.0) << o.what;
        EXPECT_LT(max_de, o.tol) << o.what;
        const double tol = o.tol / kD2R; /* in degrees */
        EXPECT_LT(kepl_test::line_residual(t, inc), tol) << o.what << " i";
        EXPECT_LT(kepl_test::line_residual(t, raan), tol) << o.what << " raan";
        EXPECT_LT(kepl_test::line_residual(t, lam), tol) << o.what << " w + m";
        if (o.perigee_defined) {
            EXPECT_LT(kepl_test::line_residual(t, w), tol) << o.what << " w";
            EXPECT_LT(kepl_test::line_residual(t, m), tol) << o.what << " m";
        }
    }
}

/* Osc_to_mean inverts Mean_to_osc: the fixed point reproduces the mean
 * elements to the iteration's rounding (a to 1e-6 m, angles to 1e-9 deg;
 * w and m apart only where e makes them well defined). */
TEST(KeplMeanOsc, OscToMeanInvertsMeanToOsc) {
    const double sets[][6] = {
        {7000e3, 0.05, 60.0, 30.0, 40.0, 50.0},
        {7078e3, 0.001, 98.2, 10.0, 90.0, 200.0},
        {7078e3, 0.0011, 98.2, 350.0, 270.0, 359.0},
        {26560e3, 0.01, 55.0, 100.0, 200.0, 300.0},
        {42164e3, 0.0002, 0.05, 10.0, 20.0, 30.0},
        {8000e3, 0.3, 120.0, 200.0, 10.0, 180.0},
        {7000e3, 1e-5, 45.0, 10.0, 20.0, 30.0},
        {7000e3, 0.2, 179.9, 1.0, 2.0, 3.0},
        /* a and w, m of a nearly circular orbit settle into a cycle at their
         * rounding level instead of a fixed point; that is convergence, not a
         * warning */
        {7000e3, 1e-6, 45.0, 10.0, 20.0, 30.0},
    };
    for (const auto &s : sets) {
        kl_kepl_elements mean, corr, osc, back;
        KL_Set_kepl_elements(0, 5, s, &mean);
        kl_err_struct err;
        ASSERT_EQ(kepl::mean_to_osc(kModel, &mean, &corr, &osc, &err), 0);
        EXPECT_EQ(osc.frame, 5);
        EXPECT_EQ(corr.frame, 5);
        osc.kind = 0;
        osc.frame = 3;
        ASSERT_EQ(kepl::osc_to_mean(kModel, &osc, &back, &err), 0) << s[0] << " " << s[1];
        EXPECT_EQ(back.frame, 3);
        EXPECT_NEAR(back.a, s[0], 1e-6);
        EXPECT_NEAR(back.e, s[1], 1e-12);
        EXPECT_NEAR(back.i, s[2], 1e-9);
        EXPECT_NEAR(std::remainder(back.raan - s[3], 360.0), 0.0, 1e-9);
        EXPECT_NEAR(std::remainder(back.w + back.m - s[4] - s[5], 360.0), 0.0, 1e-9);
        const double ang_tol = s[1] >= 1e-3 ? 1e-9 : 1e-5;
        EXPECT_NEAR(std::remainder(back.w - s[4], 360.0), 0.0, ang_tol) << s[1];
        for (double ang : {back.raan, back.w, back.m}) {
            EXPECT_GE(ang, 0.0);
            EXPECT_LT(ang, 360.0);
        }
        /* The corrections are osculating minus mean. */
        EXPECT_NEAR(osc.a - mean.a, corr.a, 1e-6);
        EXPECT_NEAR(std::remainder(osc.raan - mean.raan - corr.raan, 360.0), 0.0, 1e-9);
    }
}

TEST(KeplMeanOsc, RefusesElementsOutsideTheTheory) {
    struct Case {
        double a, e;
        std::vector<int> to_osc;  /* codes of Mean_to_osc */
        std::vector<int> to_mean; /* codes of Osc_to_mean */
    };
    const Case cases[] = {
        {0.0, 0.1, {mean_to_osc::kMeanSmaNotPositive}, {osc_to_mean::kOscSmaNotPositive}},
        /* the theory divides by e: a circle has no mean elements here */
        {7000e3, 0.0, {mean_to_osc::kMeanEccTooSmall}, {osc_to_mean::kMeanToOscFailed}},
        {7000e3, -0.1, {mean_to_osc::kMeanEccTooSmall}, {osc_to_mean::kOscEccNegative}},
        {7000e3, 1.0, {mean_to_osc::kMeanEccNotElliptic}, {osc_to_mean::kOscEccNotElliptic}},
        /* far below the reference radius the corrections exceed the orbit */
        {1000.0, 0.1, {mean_to_osc::kOscSmaNotPositive}, {osc_to_mean::kMeanToOscFailed}},
    };
    for (const Case &c : cases) {
        const double s[6] = {c.a, c.e, 60.0, 30.0, 40.0, 50.0};
        kl_kepl_elements in, corr, out;
        KL_Set_kepl_elements(0, 5, s, &in);
        kl_err_struct err;
        EXPECT_EQ(kepl::mean_to_osc(kModel, &in, &corr, &out, &err), -1) << c.a << " " << c.e;
        EXPECT_EQ(codes_of(err), c.to_osc) << c.a << " " << c.e;
        EXPECT_EQ(kepl::osc_to_mean(kModel, &in, &out, &err), -1) << c.a << " " << c.e;
        EXPECT_EQ(err.func_id, osc_to_mean::kId);
        EXPECT_EQ(codes_of(err), c.to_mean) << c.a << " " << c.e;
    }
}

} // namespace

namespace {

/* Angles come into [0, 360) by whole turns: values in range unchanged bit for
 * bit, and neither a huge nor a non-finite angle can keep the loop turning. */
TEST(KeplRecords, WrapBringsAnglesIntoOneTurn) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{0.0, 0.0},
                          {359.5, 359.5},
                          {360.0, 0.0},
                          {-0.25, 359.75},
                          {-720.5, 359.5},
                          {1085.0, 5.0},
                          {1e12 + 7.0, std::fmod(1e12 + 7.0, 360.0)}};
    for (const Case &c : cases) {
        kl_kepl_elements k{0, 5, 7e6, 0.1, 50.0, c.in, c.in, c.in};
        KL_Wrap_kepl_angles(&k);
        EXPECT_EQ(k.raan, c.out) << c.in;
        EXPECT_EQ(k.w, c.out) << c.in;
        EXPECT_EQ(k.m, c.out) << c.in;
        EXPECT_EQ(k.i, 50.0);
    }
    kl_kepl_elements k{0, 5, 7e6, 0.1, 50.0, INFINITY, -INFINITY, NAN};
    KL_Wrap_kepl_angles(&k);
    EXPECT_TRUE(std::isinf(k.raan) && std::isinf(k.w) && std::isnan(k.m));
}

/* The non-singular set k = e cos w, h = e sin w, lambda = w + m and back. */
TEST(KeplRecords, NonSingularSetRoundTrips) {
    const double s[6] = {7e6, 0.02, 98.0, 10.0, 135.0, 300.0};
    const double zero[6] = {0, 0, 0, 0, 0, 0};
    kl_kepl_elements el, no_corr, ns, dns, back;
    KL_Set_kepl_elements(0, 5, s, &el);
    KL_Set_kepl_elements(0, 5, zero, &no_corr);
    KL_Kepl_to_nonsingular(&el, &no_corr, &ns, &dns);
    EXPECT_NEAR(ns.e, -0.02 * std::sqrt(0.5), 1e-17);
    EXPECT_NEAR(ns.i, 0.02 * std::sqrt(0.5), 1e-17);
    EXPECT_EQ(ns.raan, 98.0);
    EXPECT_EQ(ns.w, 10.0);
    EXPECT_EQ(ns.m, 435.0);
    KL_Nonsingular_to_kepl(&ns, &back);
    EXPECT_NEAR(back.e, 0.02, 1e-17);
    EXPECT_NEAR(back.w, 135.0, 1e-12);
    EXPECT_NEAR(back.m, 300.0, 1e-12);
    EXPECT_EQ(back.i, 98.0);
    EXPECT_EQ(back.raan, 10.0);
}

} // namespace
