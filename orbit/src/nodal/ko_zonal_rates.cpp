/*
 * Secular rates of mean Keplerian elements under J2 (to second order), J3 and
 * J4, in the form of Brouwer's theory (D. Brouwer, "Solution of the problem of
 * artificial satellite theory without drag", AJ 64, 1959) extended by the
 * long-period (omega-dependent) terms of J2^2, J3 and J4 that a mean-element
 * propagator keeps: averaged over omega the node and perigee rates reduce to
 * Brouwer's secular rates.
 */
#include "ko_nodal.h"
#include "kl_math.h"
#include "nodal/nodal_ids.h"

#include <cmath>

namespace {

using namespace kelvo::ko;

constexpr double kTiny = 1e-15;
constexpr double kTwoPi = 6.283185307179586;

/* The quantities every rate is built from (angles in radians, n in rad/s). */
struct Terms {
    double n, q, e, e2, s, s2, s4, c, sin2i, eta;
    double sw, cw, sin2w, cos2w, cos4w;
    double j2, j3, j4;
};

Terms terms_of(const ko_zonal_constants &k, const double *el) {
    Terms t{};
    const double a = el[KO_EL_A], e = el[KO_EL_E];
    const double i = KL_to_rad(el[KO_EL_I]), w = KL_to_rad(el[KO_EL_AOP]);
    t.n = std::sqrt(k.gm / (a * a * a));
    t.q = k.radius / (a * (1.0 - e * e));
    t.e = e;
    t.e2 = e * e;
    t.s = std::sin(i);
    t.c = std::cos(i);
    t.s2 = t.s * t.s;
    t.s4 = t.s2 * t.s2;
    t.sin2i = 2.0 * t.s * t.c;
    t.eta = std::sqrt(1.0 - e * e);
    t.sw = std::sin(w);
    t.cw = std::cos(w);
    t.sin2w = 2.0 * t.sw * t.cw;
    t.cos2w = t.cw * t.cw - t.sw * t.sw;
    t.cos4w = t.cos2w * t.cos2w - t.sin2w * t.sin2w;
    t.j2 = k.j2;
    t.j3 = k.j3;
    t.j4 = k.j4;
    return t;
}

/* de/dt (1/s): long-period terms only. */
double e_rate(const Terms &t) {
    const double q3 = t.q * t.q * t.q, q4 = q3 * t.q, eta2 = t.eta * t.eta;
    return -0.09375 * t.n * t.j2 * t.j2 * q4 * t.s2 * (14.0 - 15.0 * t.s2) * t.e * eta2 * t.sin2w -
           0.375 * t.n * t.j3 * q3 * t.s * (4.0 - 5.0 * t.s2) * eta2 * t.cw -
           0.46875 * t.n * t.j4 * q4 * t.s2 * (6.0 - 7.0 * t.s2) * t.e * eta2 * t.sin2w;
}

/* di/dt (rad/s): long-period terms only. */
double i_rate(const Terms &t) {
    const double q3 = t.q * t.q * t.q, q4 = q3 * t.q;
    return 0.046875 * t.n * t.j2 * t.j2 * q4 * t.sin2i * (14.0 - 15.0 * t.s2) * t.e2 * t.sin2w +
           0.375 * t.n * t.j3 * q3 * t.c * (4.0 - 5.0 * t.s2) * t.e * t.cw +
           0.234375 * t.n * t.j4 * q4 * t.sin2i * (6.0 - 7.0 * t.s2) * t.e2 * t.sin2w;
}

/* dRAAN/dt (rad/s). */
double node_rate(const Terms &t) {
    const double q2 = t.q * t.q, q3 = q2 * t.q, q4 = q3 * t.q;
    const double j2sq =
        t.j2 * t.j2 * q4 * t.c *
        (2.25 + 1.5 * t.eta - t.s2 * (2.5 + 2.25 * t.eta) + (t.e2 / 4.0) * (1.0 + 1.25 * t.s2) +
         (t.e2 / 8.0) * (7.0 - 15.0 * t.s2) * t.cos2w);
    return -1.5 * t.n * t.j2 * q2 * t.c - 1.5 * t.n * j2sq -
           0.375 * t.n * t.j3 * q3 * (15.0 * t.s2 - 4.0) * t.e * (t.c / t.s) * t.sw +
           0.9375 * t.n * t.j4 * q4 * t.c *
               ((4.0 - 7.0 * t.s2) * (1.0 + 1.5 * t.e2) - (3.0 - 7.0 * t.s2) * t.e2 * t.cos2w);
}

/* d(omega)/dt (rad/s). */
double aop_rate(const Terms &t) {
    const double q2 = t.q * t.q, q3 = q2 * t.q, q4 = q3 * t.q;
    const double s2 = t.s2, s4 = t.s4, e2 = t.e2;
    const double j2sq =
        48.0 - 103.0 * s2 + 53.75 * s4 + (7.0 - 4.5 * s2 - 5.625 * s4) * e2 +
        6.0 * (1.0 - 1.5 * s2) * (4.0 - 5.0 * s2) * t.eta -
        0.25 * (2.0 * (14.0 - 15.0 * s2) * s2 - (28.0 - 158.0 * s2 + 135.0 * s4) * e2) * t.cos2w;
    const double j3 = (4.0 - 5.0 * s2) * (s2 - e2 * t.c * t.c) / (t.e * t.s) +
                      2.0 * t.s * (13.0 - 15.0 * s2) * t.e;
    const double j4 = 16.0 - 62.0 * s2 + 49.0 * s4 + 0.75 * (24.0 - 84.0 * s2 + 63.0 * s4) * e2 +
                      (s2 * (6.0 - 7.0 * s2) - 0.5 * (12.0 - 70.0 * s2 + 63.0 * s4) * e2) * t.cos2w;
    return 0.75 * t.n * t.j2 * q2 * (4.0 - 5.0 * s2) + 0.1875 * t.n * t.j2 * t.j2 * q4 * j2sq +
           0.375 * t.n * t.j3 * q3 * j3 * t.sw - 0.46875 * t.n * t.j4 * q4 * j4;
}

/* dM/dt (rad/s), mean motion included. */
double anomaly_rate(const Terms &t) {
    const double q2 = t.q * t.q, q3 = q2 * t.q, q4 = q3 * t.q;
    const double s2 = t.s2, s4 = t.s4, e2 = t.e2, e4 = e2 * e2, eta = t.eta;
    const double k = 1.0 - 1.5 * s2;
    const double j2sq_a =
        k * k * eta * eta +
        (1.25 * (1.0 - 2.5 * s2 + 1.625 * s4) + 0.625 * (1.0 - s2 - 0.625 * s4) * e2 +
         (1.0 / 16.0) * s2 * (14.0 - 15.0 * s2) * (1.0 - 2.5 * e2) * t.cos2w) *
            eta;
    const double j2sq_b =
        3.0 * (3.0 - 7.5 * s2 + 5.875 * s4 + (1.5 - 5.0 * s2 + 19.5 * s4) * e2 -
               0.125 * (1.0 + 5.0 * s2 - 12.625 * s4) * e4) +
        (e2 / 8.0) * s2 * (70.0 - 123.0 * s2 + (56.0 - 66.0 * s2) * e2) * t.cos2w +
        0.2109375 * e4 * s4 * t.cos4w;
    return t.n * (1.0 + 1.5 * t.j2 * q2 * k * eta) + 1.5 * t.n * t.j2 * t.j2 * q4 * j2sq_a +
           0.375 * t.n * t.j2 * t.j2 * (q4 / eta) * j2sq_b -
           0.375 * t.n * t.j3 * q3 * t.s * (4.0 - 5.0 * s2) * ((1.0 - 4.0 * e2) / t.e) * eta *
               t.sw -
           0.3515625 * t.n * t.j4 * q4 * (8.0 - 40.0 * s2 + 35.0 * s4) * e2 * eta +
           0.234375 * t.n * t.j4 * q4 * s2 * (6.0 - 7.0 * s2) * (2.0 - 5.0 * e2) * eta * t.cos2w;
}

/* The first failed check of the mean elements (the divisions by e and sin i
 * rest on them), or kCount when they pass; a value that is not a number fails
 * the check it meets first. */
var_x_long::Code check(const double *el) {
    if (!(el[KO_EL_A] >= kTiny)) return var_x_long::kZeroAxis;
    if (!(el[KO_EL_E] >= kTiny)) return var_x_long::kNotEccentric;
    if (!(1.0 - el[KO_EL_E] >= kTiny)) return var_x_long::kNotElliptic;
    if (!(el[KO_EL_I] >= kTiny)) return var_x_long::kEquatorial;
    if (!(180.0 - el[KO_EL_I] >= kTiny)) return var_x_long::kRetroEquatorial;
    return var_x_long::kCount;
}

/* An angle (deg) advanced at rate (rad/s) over dt s, in [0, 360). */
double advance(double deg, double rate, double dt) {
    return KL_to_360(KL_to_deg(KL_to_rad(deg) + rate * dt));
}

} // namespace

extern "C" {

long KO_Zonal_secular_rates(const ko_zonal_constants *zonal, const double mean[KO_EL_COUNT],
                            double dt, double rates[KO_EL_COUNT], double advanced[KO_EL_COUNT],
                            ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(var_x_long::kId, err, nullptr, 0, &ctx);
    const var_x_long::Code bad = check(mean);
    if (bad != var_x_long::kCount) return KO_Store_function_error(&ctx, bad, nullptr);
    const Terms t = terms_of(*zonal, mean);
    const double r[KO_EL_COUNT] = {0.0,          e_rate(t),   i_rate(t),
                                   node_rate(t), aop_rate(t), anomaly_rate(t)};
    advanced[KO_EL_A] = mean[KO_EL_A];
    advanced[KO_EL_E] = mean[KO_EL_E] + r[KO_EL_E] * dt;
    for (int k = KO_EL_I; k < KO_EL_COUNT; ++k)
        advanced[k] = advance(mean[k], r[k], dt);
    if (advanced[KO_EL_I] >= 180.0) advanced[KO_EL_I] -= 180.0;
    rates[KO_EL_A] = 0.0;
    rates[KO_EL_E] = r[KO_EL_E];
    for (int k = KO_EL_I; k < KO_EL_COUNT; ++k)
        rates[k] = KL_to_deg(r[k]);
    return 0;
}

long KO_Nodal_Period_of_rates(double aop_rate, double anomaly_rate, double *period,
                              ko_err_struct *err) {
    ko_err_data ctx;
    KO_Init_err_data(nodal_period::kId, err, nullptr, 0, &ctx);
    const double u_rate = aop_rate + anomaly_rate; /* argument of latitude, deg/s */
    if (!(std::fabs(u_rate) >= kTiny))
        return KO_Store_function_error(&ctx, nodal_period::kInfinite, nullptr);
    *period = kTwoPi / KL_to_rad(u_rate);
    return 0;
}

} // extern "C"
