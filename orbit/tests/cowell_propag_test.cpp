// The Cowell integrator: two-body motion against the closed-form Kepler
// solution, the order of the Runge-Kutta step, the span's last step, the
// node count, the minimum radius, J2 conservation laws and the refusals of
// input that would loop, crash or return NaN as a result.
#include "init_file_support.h"
#include "kelvo_lib_coords.h"
#include "kelvo_lib_frames.h"
#include "ko_cowell_propag.h"
#include "ko_gravity.h"
#include "ko_propag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double kGm = 398600.4480734459; // km^3/s^2, the Cowell code's Roraz
constexpr double kPi = 3.141592653589793;
constexpr double kDay = 86400.0;

double norm(const double *v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

/* State (km, km/s) of a Kepler orbit of semi-major axis a, eccentricity e,
 * inclination i and perigee on the ascending node (argument 0), at mean
 * anomaly m; node on the x axis. */
void kepler_state(double a, double e, double inc, double m, double s[6]) {
    double ea = m;
    for (int k = 0; k < 50; ++k)
        ea -= (ea - e * std::sin(ea) - m) / (1.0 - e * std::cos(ea));
    const double b = a * std::sqrt(1.0 - e * e), n = std::sqrt(kGm / (a * a * a));
    const double r = a * (1.0 - e * std::cos(ea));
    const double xp = a * (std::cos(ea) - e), yp = b * std::sin(ea);
    const double vxp = -a * n * std::sin(ea) * a / r, vyp = b * n * std::cos(ea) * a / r;
    const double ci = std::cos(inc), si = std::sin(inc);
    const double st[6] = {xp, yp * ci, yp * si, vxp, vyp * ci, vyp * si};
    std::memcpy(s, st, sizeof st);
}

/* An input record of pure two-body motion (every force off) from state s. */
ko_cowell_input two_body(const double s[6], double span, double step, double epoch) {
    ko_cowell_input in;
    std::memset(&in, 0, sizeof in);
    in.init_flag = 1;
    std::memcpy(in.state, s, sizeof in.state);
    in.solver = 1;
    in.span = span;
    in.step = step;
    in.epoch = epoch;
    in.central_body = KO_COW_RORAZ;
    in.body_count = 2;
    in.bodies[0] = KO_COW_SUN;
    in.bodies[1] = KO_COW_MOON;
    in.atmos_model = 1;
    in.sga_flag = 0;
    std::strcpy(in.ap_path, "none");
    std::strcpy(in.f107_path, "none");
    in.mass = 1000.0;
    return in;
}

struct Outcome {
    long status;
    double state[6];
    double acc[3];
    long orbit;
};

Outcome propagate(const ko_cowell_input &in, kl_time_id *time_id) {
    kl_model_id model{nullptr};
    long ref = 1;
    Outcome r{};
    r.orbit = 100;
    r.status = KO_cow_propag(&model, time_id, &ref, &in, r.state, r.acc, &r.orbit);
    return r;
}

/* Position error (km) of a two-body run of `span` s against Kepler. */
double kepler_error(kl_time_id *time_id, double a, double e, double span, double step) {
    double s0[6], s1[6];
    const double inc = 98.0 * kPi / 180.0, m0 = 0.3;
    kepler_state(a, e, inc, m0, s0);
    const Outcome r = propagate(two_body(s0, span, step, 6219.0), time_id);
    EXPECT_EQ(r.status, 0);
    kepler_state(a, e, inc, m0 + std::sqrt(kGm / (a * a * a)) * span, s1);
    const double d[3] = {r.state[0] - s1[0], r.state[1] - s1[1], r.state[2] - s1[2]};
    return norm(d);
}

constexpr double kA700 = 6378.136 + 700.0;

// The epoch 6219 lies on the one record of the time id, whose conversions
// then warn: a warning must not stop the integration.
TEST(CowellPropag, TwoBodyAgainstKeplerAfterADay) {
    ko_test::FixedTime time(37.0, 0.3);
    const struct {
        const char *what;
        double a, e;
    } cases[] = {{"circular at 700 km", kA700, 0.0},
                 {"e = 0.1, perigee at 700 km", kA700 / 0.9, 0.1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_LT(kepler_error(&time.id, c.a, c.e, kDay, 10.0), 1e-6); // 1 mm
    }
}

TEST(CowellPropag, HalvingTheStepDividesTheErrorByTheOrder) {
    // A global error of order 7: 2^7 for each halving, within 2^6 to 2^8.
    ko_test::FixedTime time(37.0, 0.3);
    const double coarse = kepler_error(&time.id, kA700 / 0.9, 0.1, kDay, 120.0);
    const double fine = kepler_error(&time.id, kA700 / 0.9, 0.1, kDay, 60.0);
    ASSERT_GT(fine, 1e-8); // above rounding, so the ratio means something
    EXPECT_GT(coarse / fine, 64.0);
    EXPECT_LT(coarse / fine, 256.0);
}

TEST(CowellPropag, SpanZeroTakesNoStep) {
    ko_test::FixedTime time(37.0, 0.3);
    double s[6];
    kepler_state(kA700, 0.0, 1.7, 1.0, s);
    // The solver code matters only when a step is taken.
    ko_cowell_input in = two_body(s, 0.0, 10.0, 6300.0);
    in.solver = 7;
    const Outcome r = propagate(in, &time.id);
    ASSERT_EQ(r.status, 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(r.state[i], s[i]);
    const double rr = norm(s);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(r.acc[i], -kGm * s[i] / (rr * rr * rr));
    EXPECT_EQ(r.orbit, 100);
}

TEST(CowellPropag, SpanOffTheStepEndsOnTheSpan) {
    ko_test::FixedTime time(37.0, 0.3);
    for (double span : {1000.5, 59.9, 7.25}) {
        SCOPED_TRACE(span);
        EXPECT_LT(kepler_error(&time.id, kA700 / 0.9, 0.1, span, 60.0), 1e-7);
    }
}

TEST(CowellPropag, CountsAscendingNodes) {
    // Start at argument of latitude 90 deg on a 700 km polar orbit (period
    // 5926 s): nodes at 3/4 of a period and then every period, 14 in a day.
    // In half a period none is crossed.
    ko_test::FixedTime time(37.0, 0.3);
    double s[6];
    kepler_state(kA700, 0.0, 98.0 * kPi / 180.0, kPi / 2, s);
    const double period = 2 * kPi * std::sqrt(kA700 * kA700 * kA700 / kGm);
    const struct {
        double span;
        long crossings;
    } cases[] = {{kDay, 14}, {0.5 * period, 0}, {0.8 * period, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.span);
        const Outcome r = propagate(two_body(s, c.span, 30.0, 6300.0), &time.id);
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.orbit, 100 + c.crossings);
    }
}

TEST(CowellPropag, BelowTheMinimumRadiusWritesAndFails) {
    ko_test::FixedTime time(37.0, 0.3);
    double s[6];
    kepler_state(6400.0, 0.0, 0.5, 0.0, s);
    const Outcome r = propagate(two_body(s, 600.0, 10.0, 6300.0), &time.id);
    EXPECT_EQ(r.status, -1);
    // One step of 10 s was taken and written, with its acceleration.
    double s1[6];
    kepler_state(6400.0, 0.0, 0.5, std::sqrt(kGm / (6400.0 * 6400.0 * 6400.0)) * 10.0, s1);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(r.state[i], s1[i], 1e-9);
    EXPECT_NEAR(norm(r.acc), kGm / (6400.0 * 6400.0), 1e-12);
}

TEST(CowellPropag, RefusesInputThatCannotBeIntegrated) {
    ko_test::FixedTime time(37.0, 0.3);
    double s[6];
    kepler_state(kA700, 0.0, 1.7, 0.0, s);
    const struct {
        const char *what;
        void (*spoil)(ko_cowell_input &);
    } cases[] = {
        {"init flag 0", [](ko_cowell_input &in) { in.init_flag = 0; }},
        {"solver 2", [](ko_cowell_input &in) { in.solver = 2; }},
        {"atmosphere model 2", [](ko_cowell_input &in) { in.atmos_model = 2; }},
        {"activity flag 3", [](ko_cowell_input &in) { in.sga_flag = 3; }},
        {"step 0 (looped for ever)", [](ko_cowell_input &in) { in.step = 0.0; }},
        {"negative step", [](ko_cowell_input &in) { in.step = -10.0; }},
        {"NaN step", [](ko_cowell_input &in) { in.step = NAN; }},
        {"infinite step", [](ko_cowell_input &in) { in.step = INFINITY; }},
        {"NaN span", [](ko_cowell_input &in) { in.span = NAN; }},
        {"infinite span", [](ko_cowell_input &in) { in.span = INFINITY; }},
        {"NaN position", [](ko_cowell_input &in) { in.state[1] = NAN; }},
        {"infinite velocity", [](ko_cowell_input &in) { in.state[4] = INFINITY; }},
        {"at the centre", [](ko_cowell_input &in) { in.state[0] = in.state[1] = in.state[2] = 0; }},
        {"eleven bodies", [](ko_cowell_input &in) { in.body_count = 11; }},
        {"gravity on without a model", [](ko_cowell_input &in) { in.gravity_flag = 1; }},
        {"NaN epoch", [](ko_cowell_input &in) { in.epoch = NAN; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ko_cowell_input in = two_body(s, 600.0, 60.0, 6300.0);
        c.spoil(in);
        Outcome r = propagate(in, &time.id);
        EXPECT_EQ(r.status, -1);
        EXPECT_EQ(r.orbit, 100);
    }
    kl_time_id none{nullptr};
    EXPECT_EQ(propagate(two_body(s, 600.0, 60.0, 6300.0), &none).status, -1);
    kl_model_id model{nullptr};
    long ref = 1, orbit = 0;
    double out[6], acc[3];
    const ko_cowell_input in = two_body(s, 600.0, 60.0, 6300.0);
    EXPECT_EQ(KO_cow_propag(&model, &time.id, nullptr, &in, out, acc, &orbit), -1);
    EXPECT_EQ(KO_cow_propag(&model, &time.id, &ref, nullptr, out, acc, &orbit), -1);
    EXPECT_EQ(KO_cow_propag(&model, &time.id, &ref, &in, nullptr, acc, &orbit), -1);
}

/* A vector of one geocentric frame in the other at UTC time t (days), as a
 * position (m or any unit: the change is a rotation). */
void rotate(kl_time_id *time_id, long from, long to, double t, const double in[3], double out[3]) {
    kl_model_id model{nullptr};
    long mode = 1, cs_in = from, cs_out = to, ref = 1;
    double p[3] = {in[0], in[1], in[2]};
    kl_change_cart_cs(&model, time_id, &mode, &cs_in, &cs_out, &ref, &t, p, nullptr, nullptr, out,
                      nullptr, nullptr);
}

/* Energy (km^2/s^2) of a mean-of-2000 state in the J2 field: the potential
 * (mu / r) (1 + (R / r)^2 C20 sqrt(5) P2(sin phi)) of the field's normalised
 * C20 (the file's tide-free value made zero-tide), the latitude phi that of
 * the Roraz-fixed position. */
double j2_energy(kl_time_id *time_id, double t, const double s[6], double c20) {
    constexpr double kRe = 6378.136;
    double fixed[3];
    rotate(time_id, GEO_MEAN_2000, RORAZ_FIXED, t, s, fixed);
    const double r = norm(s), sin_phi = fixed[2] / r;
    const double p2 = std::sqrt(5.0) * (1.5 * sin_phi * sin_phi - 0.5);
    const double v2 = s[3] * s[3] + s[4] * s[4] + s[5] * s[5];
    return 0.5 * v2 - kGm / r * (1.0 + (kRe / r) * (kRe / r) * c20 * p2);
}

/* The field of degree 2 and order 0 (J2 alone) is symmetric about the
 * Roraz's pole and, the pole's precession aside, does not depend on time: the
 * energy and the angular momentum about the pole are kept. The pole moves by
 * 3.5e-7 rad in the day, which turns that component at first order (1e-6)
 * about the moving pole and at second order about a fixed one: 2e-8 about
 * the pole at the start, within 5e-9 about the pole at mid-day, the axis
 * taken here. Both to 1e-8, checked every six hours from the end of the
 * run before; the energy is in fact kept to 1e-10. */
TEST(CowellPropag, J2KeepsEnergyAndPolarAngularMomentum) {
    ko_test::FixedTime time(37.0, 0.3);
    char path[KO_PRECISE_PATH_SIZE];
    ASSERT_EQ(KO_Precise_file_path(KELVO_TEST_DATA, "egm96_degree3.grv", path, sizeof path), 0);
    ko_gravity_model field{};
    ASSERT_EQ(KO_GRA_fastGInit(path, 2, 0, &field), 0);
    const double c20 = KO_GRA_getCnm(2, 0, field.coef, field.index);
    const double epoch = 6300.25, quarter = kDay / 4.0;
    double s[6];
    kepler_state(kA700 + 20.0, 0.001, 98.2 * kPi / 180.0, 0.7, s);
    const double z_fixed[3] = {0.0, 0.0, 1.0};
    double pole[3];
    rotate(&time.id, RORAZ_FIXED, GEO_MEAN_2000, epoch + 0.5, z_fixed, pole);
    auto polar_momentum = [&pole](const double *y) {
        const double h[3] = {y[1] * y[5] - y[2] * y[4], y[2] * y[3] - y[0] * y[5],
                             y[0] * y[4] - y[1] * y[3]};
        return h[0] * pole[0] + h[1] * pole[1] + h[2] * pole[2];
    };
    const double e0 = j2_energy(&time.id, epoch, s, c20), h0 = polar_momentum(s);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        ko_cowell_input in = two_body(s, quarter, 10.0, epoch + (k - 1) * 0.25);
        in.gravity_flag = 1;
        in.degree = 2;
        in.order = 0;
        in.gravity = &field;
        const Outcome r = propagate(in, &time.id);
        ASSERT_EQ(r.status, 0);
        std::memcpy(s, r.state, sizeof s);
        EXPECT_LT(std::fabs(j2_energy(&time.id, epoch + k * 0.25, s, c20) / e0 - 1.0), 1e-8);
        EXPECT_LT(std::fabs(polar_momentum(s) / h0 - 1.0), 1e-8);
    }
    // The field acted: the node moved by about a degree in the day.
    double start[6];
    kepler_state(kA700 + 20.0, 0.001, 98.2 * kPi / 180.0, 0.7, start);
    const double h_start[2] = {start[1] * start[5] - start[2] * start[4],
                               start[2] * start[3] - start[0] * start[5]};
    const double h_end[2] = {s[1] * s[5] - s[2] * s[4], s[2] * s[3] - s[0] * s[5]};
    const double turned = std::atan2(h_start[0] * h_end[1] - h_start[1] * h_end[0],
                                     h_start[0] * h_end[0] + h_start[1] * h_end[1]);
    EXPECT_NEAR(turned * 180.0 / kPi, 0.98, 0.1);
    KO_GRA_fastGFree(2, 0, &field);
}

/* A derivative of time alone (t^7, t^8 and cos t), so that a step is a
 * quadrature; it fails from the n-th call on, to check the step stops. */
int g_calls_left = 0;
long quadrature_der(kl_model_id *, kl_time_id *, long, double t, const double *, double *deriv,
                    const ko_cowell_context *) {
    if (g_calls_left-- <= 0) return -1;
    const double d[6] = {std::pow(t, 7), std::pow(t, 8), std::cos(t), 0, 0, 0};
    std::memcpy(deriv, d, sizeof d);
    return 0;
}

TEST(CowellStep, QuadratureOfOrderEightAndFailingStages) {
    // On [0, 1] the seven-point Newton-Cotes weights integrate t^7 exactly
    // (1/8) and t^8 with the rule's error 9/1400 (1/6)^9 8! = 2.6e-5 (1/9 +
    // that); cos t over [2, 2.5] to (9/1400) (1/12)^9 (1.2e-12).
    kl_model_id model{nullptr};
    kl_time_id time{nullptr};
    double work[7 * 6];
    {
        double y[6] = {0, 0, 0, 0, 0, 0}, t = 0.0;
        g_calls_left = 10;
        ASSERT_EQ(KO_mat_rukut8(&model, &time, 1, &t, 1.0, y, 6, work, nullptr, quadrature_der), 0);
        EXPECT_EQ(t, 1.0);
        EXPECT_NEAR(y[0], 0.125, 1e-15);
        EXPECT_NEAR(y[1] - 1.0 / 9.0, 9.0 / 1400.0 * std::pow(1.0 / 6.0, 9) * 40320.0, 1e-12);
    }
    {
        double y[6] = {0, 0, 0, 0, 0, 0}, t = 2.0;
        g_calls_left = 10;
        ASSERT_EQ(KO_mat_rukut8(&model, &time, 1, &t, 0.5, y, 6, work, nullptr, quadrature_der), 0);
        EXPECT_NEAR(y[2], std::sin(2.5) - std::sin(2.0), 2e-12);
    }
    for (int stage = 0; stage < 10; ++stage) {
        SCOPED_TRACE(stage);
        double y[6] = {1, 1, 1, 1, 1, 1}, t = 0.0;
        g_calls_left = stage;
        EXPECT_EQ(KO_mat_rukut8(&model, &time, 1, &t, 0.5, y, 6, work, nullptr, quadrature_der),
                  -1);
    }
}

} // namespace
