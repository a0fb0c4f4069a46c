/* Mean and osculating elements under the first-order short-period J2
 * perturbations: the Brouwer-Kozai short-period terms (Kozai 1962, AJ 67,
 * p. 446) from mean to osculating, and their fixed-point inversion. */
#include "kepl/kepl_ids.h"
#include "kepl/kepl_kernels.h"
#include "kl_math.h"

#include <cfloat>
#include <cmath>

namespace kelvo::kl::kepl {
namespace {

struct SinCos {
    double s;
    double c;
};

SinCos add(SinCos x, SinCos y) {
    return SinCos{x.s * y.c + x.c * y.s, x.c * y.c - x.s * y.s};
}

/* The trigonometric arguments of the short-period series: multiples of the
 * true anomaly nu and 2w + k nu (k = -1 for 2w - nu, 0 to 5), built by the sum
 * formulas from one sine and cosine each. */
struct Arguments {
    SinCos nu[4];    /* nu, 2nu, 3nu at 1..3 */
    SinCos two_w[7]; /* 2w + k nu at k = 0..5; [6] holds 2w - nu */
};

Arguments arguments(double w, double nu) {
    Arguments g;
    const double sn = std::sin(nu), cn = std::cos(nu);
    g.nu[0] = SinCos{0.0, 1.0};
    g.nu[1] = SinCos{sn, cn};
    g.nu[2] = SinCos{2.0 * sn * cn, cn * cn - sn * sn};
    g.nu[3] = SinCos{sn * (3.0 - 4.0 * sn * sn), -cn * (3.0 - 4.0 * cn * cn)};
    g.two_w[0] = SinCos{std::sin(2.0 * w), std::cos(2.0 * w)};
    for (int k = 1; k <= 5; ++k)
        g.two_w[k] = add(g.two_w[k - 1], g.nu[1]);
    g.two_w[6] = add(g.two_w[0], SinCos{-sn, cn});
    return g;
}

/* Short-period corrections osculating minus mean (da in m, de, and di, draan,
 * dw, dm in radians) at mean elements a (m), e and angles in radians. */
void short_period(const Consts &c, double a, double e, double inc, double w, double m, double nu,
                  double d[6]) {
    const Arguments g = arguments(w, nu);
    const SinCos *n = g.nu;
    const SinCos *t = g.two_w;
    const SinCos &tm = g.two_w[6];
    const double D = KL_to_pi(nu - m); /* equation of the centre */
    const double e2 = e * e;
    const double eta = std::sqrt(1.0 - e2);
    const double eta3 = eta * eta * eta;
    const double p = a * (1.0 - e2);
    const double r = p / (1.0 + e * n[1].c);
    const double gam = c.j2 * (c.radius / p) * (c.radius / p);
    const double si = std::sin(inc);
    const double s2 = si * si;
    const double ar3 = (a / r) * (a / r) * (a / r);

    d[0] = (c.j2 * c.radius * c.radius / a) *
           (ar3 * (1.0 - 1.5 * s2 + 1.5 * s2 * t[2].c) - (1.0 - 1.5 * s2) / eta3);
    d[1] = 0.5 * gam * (1.0 - 1.5 * s2) *
               ((1.0 + 1.5 * e2 - eta3) / e + 3.0 * (1.0 + e2 / 4.0) * n[1].c + 1.5 * e * n[2].c +
                (e2 / 4.0) * n[3].c) +
           0.375 * gam * s2 *
               ((1.0 + 2.75 * e2) * t[1].c + (e2 / 4.0) * tm.c + 5.0 * e * t[2].c +
                (1.0 / 3.0) * (7.0 + 4.25 * e2) * t[3].c + 1.5 * e * t[4].c + (e2 / 4.0) * t[5].c +
                1.5 * e * t[0].c);
    d[2] = 0.375 * gam * std::sin(2.0 * inc) * (e * t[1].c + t[2].c + (e / 3.0) * t[3].c);
    d[3] = -1.5 * gam * std::cos(inc) *
           (D + e * n[1].s - (e / 2.0) * t[1].s - 0.5 * t[2].s - (e / 6.0) * t[3].s);
    d[4] = 0.75 * gam * (4.0 - 5.0 * s2) * (D + e * n[1].s) +
           1.5 * gam * (1.0 - 1.5 * s2) *
               ((1.0 - e2 / 4.0) * n[1].s / e + 0.5 * n[2].s + (e / 12.0) * n[3].s) -
           1.5 * gam *
               ((s2 / 4.0 + (e2 / 2.0) * (1.0 - 1.875 * s2)) * t[1].s / e + (e * s2 / 16.0) * tm.s +
                0.5 * (1.0 - 2.5 * s2) * t[2].s -
                ((7.0 / 12.0) * s2 - (e2 / 6.0) * (1.0 - 2.375 * s2)) * t[3].s / e -
                0.375 * s2 * t[4].s - 0.0625 * e * s2 * t[5].s) -
           0.5625 * gam * s2 * t[0].s;
    d[5] = -1.5 * gam * (eta / e) *
               ((1.0 - 1.5 * s2) *
                    ((1.0 - e2 / 4.0) * n[1].s + (e / 2.0) * n[2].s + (e2 / 12.0) * n[3].s) +
                0.5 * s2 *
                    (-0.5 * (1.0 + 1.25 * e2) * t[1].s - (e2 / 8.0) * tm.s +
                     (7.0 / 6.0) * (1.0 - e2 / 28.0) * t[3].s + 0.75 * e * t[4].s +
                     (e2 / 8.0) * t[5].s)) +
           0.5625 * gam * eta * s2 * t[0].s;
}

} // namespace

/* The osculating set is combined in k, h, lambda so that it stays regular for
 * small e, where dw and dm grow like 1/e but e dw and dw + dm stay bounded. */
long mean_to_osc(const Consts &c, const kl_kepl_elements *mean, kl_kepl_elements *corr,
                 kl_kepl_elements *osc, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(mean_to_osc::kId, err, nullptr, 0, &ctx);
    const double a = mean->a, e = mean->e;
    if (a < 1e-15) return KL_Store_function_error(&ctx, mean_to_osc::kMeanSmaNotPositive, nullptr);
    if (e < 1e-15) return KL_Store_function_error(&ctx, mean_to_osc::kMeanEccTooSmall, nullptr);
    if (1.0 - e < 1e-15)
        return KL_Store_function_error(&ctx, mean_to_osc::kMeanEccNotElliptic, nullptr);

    long status = 0;
    double nu = 0.0, E = 0.0;
    kl_err_struct local;
    if (KL_Kepler(mean->m, e, &nu, &E, &local) > 0)
        status = KL_Store_function_error(&ctx, mean_to_osc::kKeplerNotConverged, nullptr);

    const double inc = mean->i * KL_DEG2RAD, raan = mean->raan * KL_DEG2RAD;
    const double w = mean->w * KL_DEG2RAD, m = mean->m * KL_DEG2RAD;
    double d[6];
    short_period(c, a, e, inc, w, m, nu * KL_DEG2RAD, d);
    set_values(d, corr);
    corr->frame = mean->frame;
    osc->frame = mean->frame;

    const double sw = std::sin(w), cw = std::cos(w);
    const double a1 = a + d[0];
    const double k = (e + d[1]) * cw - e * d[4] * sw;
    const double h = (e + d[1]) * sw + e * d[4] * cw;
    const double lambda = w + d[4] + m + d[5];
    if (a1 <= 1e-15) return KL_Store_function_error(&ctx, mean_to_osc::kOscSmaNotPositive, nullptr);
    const double e1 = std::sqrt(k * k + h * h);
    if (e1 < 1e-15) return KL_Store_function_error(&ctx, mean_to_osc::kOscEccTooSmall, nullptr);
    if (1.0 - e1 < 1e-15)
        return KL_Store_function_error(&ctx, mean_to_osc::kOscEccNotElliptic, nullptr);

    /* di vanishes with sin 2i, so i + di leaves [0, 180] only for a mean i
     * outside it; 180 itself is a retrograde equatorial orbit and stays. */
    double i1 = deg_360(inc + d[2]);
    if (i1 > 180.0) i1 -= 180.0;
    const double w1 = deg_360(std::atan2(h, k));
    osc->a = a1;
    osc->e = e1;
    osc->i = i1;
    osc->raan = deg_360(raan + d[3]);
    osc->w = w1;
    osc->m = deg_360(lambda - w1 * KL_DEG2RAD);
    corr->i *= KL_RAD2DEG;
    corr->raan *= KL_RAD2DEG;
    corr->w *= KL_RAD2DEG;
    corr->m *= KL_RAD2DEG;
    return status;
}

namespace {

constexpr int kMaxPasses = 100;

/* |x - y| within tol, or within a few ulps of x where tol lies below them. */
bool close(double x, double y, double tol) {
    const double d = std::fabs(x - y);
    return d < tol || d <= 4.0 * DBL_EPSILON * std::fabs(x);
}

/* Whether two successive mean estimates agree: a, e, i and raan to 1e-15 (m,
 * deg), w and m to 1e-12 deg, each down to its own rounding level. For a near
 * circular orbit w and m alone are set only to about the rounding of k, h over
 * e and wander by more than 1e-12 deg while their sum and e dw settle. */
bool settled(const kl_kepl_elements &x, const kl_kepl_elements &y) {
    if (!close(x.a, y.a, 1e-15) || !close(x.e, y.e, 1e-15) || !close(x.i, y.i, 1e-15) ||
        !close(x.raan, y.raan, 1e-15))
        return false;
    if (close(x.w, y.w, 1e-12) && close(x.m, y.m, 1e-12)) return true;
    const double dw = std::fabs(x.w - y.w) * KL_DEG2RAD;
    return close(x.w + x.m, y.w + y.m, 1e-12) && x.e * dw < 1e-15;
}

} // namespace

/* Solves osc = mean + corr(mean) for mean by X <- X0 - dX(K(X)) on the
 * non-singular set X, a contraction of ratio about J2 that gains some three
 * digits a pass. */
long osc_to_mean(const Consts &c, const kl_kepl_elements *osc, kl_kepl_elements *mean,
                 kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(osc_to_mean::kId, err, nullptr, 0, &ctx);
    const double zero[6] = {0, 0, 0, 0, 0, 0};
    const double unset[6] = {-1, -1, -1, -1, -1, -1};
    kl_kepl_elements no_corr, prev;
    KL_Set_kepl_elements(0, 5, zero, &no_corr);
    KL_Set_kepl_elements(0, 5, unset, &prev);
    if (osc->a < 1e-15)
        return KL_Store_function_error(&ctx, osc_to_mean::kOscSmaNotPositive, nullptr);
    if (osc->e < 0.0) return KL_Store_function_error(&ctx, osc_to_mean::kOscEccNegative, nullptr);
    if (1.0 - osc->e < 1e-15)
        return KL_Store_function_error(&ctx, osc_to_mean::kOscEccNotElliptic, nullptr);

    long status = 0;
    kl_kepl_elements x0, x, unused, k, corr, osc_k, dx;
    KL_Kepl_to_nonsingular(osc, &no_corr, &x0, &unused);
    x0.kind = 0;
    x0.frame = 5;
    x = x0;
    bool converged = false;
    for (int pass = 1; pass <= kMaxPasses && !converged; ++pass) {
        KL_Nonsingular_to_kepl(&x, &k);
        kl_err_struct local;
        const long st = mean_to_osc(c, &k, &corr, &osc_k, &local);
        if (st < 0) return KL_Store_function_error(&ctx, osc_to_mean::kMeanToOscFailed, nullptr);
        if (st > 0) status = KL_Store_function_error(&ctx, osc_to_mean::kMeanToOscWarning, nullptr);
        corr.kind = 0;
        KL_Kepl_to_nonsingular(&k, &corr, &unused, &dx);
        x.a = x0.a - dx.a;
        x.e = x0.e - dx.e;
        x.i = x0.i - dx.i;
        x.raan = x0.raan - dx.raan;
        x.w = x0.w - dx.w;
        x.m = x0.m - dx.m;
        converged = settled(k, prev);
        prev = k;
    }
    if (!converged) status = KL_Store_function_error(&ctx, osc_to_mean::kNotConverged, nullptr);

    const double values[6] = {k.a, k.e, k.i, k.raan, k.w, k.m};
    KL_Set_kepl_elements(k.kind, osc->frame, values, mean);
    if (mean->a <= 1e-15)
        return KL_Store_function_error(&ctx, osc_to_mean::kMeanSmaNotPositive, nullptr);
    if (mean->e < 0.0) return KL_Store_function_error(&ctx, osc_to_mean::kMeanEccNegative, nullptr);
    if (1.0 - mean->e < 1e-15)
        return KL_Store_function_error(&ctx, osc_to_mean::kMeanEccNotElliptic, nullptr);
    KL_Wrap_kepl_angles(mean);
    return status;
}

} // namespace kelvo::kl::kepl
