/* Closed-form real roots of polynomials of degree 2 to 4 (quadratic formula,
 * Cardano with the trigonometric form, Ferrari through the resolvent cubic),
 * the polishers and the dispatcher. Coefficients are one-based in ascending
 * powers; roots go to sol[1..4]. */
#include "math_ids.h"
#include "kl_math.h"
#include "poly_util.h"

#include <cmath>
#include <cstdint>
#include <iterator>

using kelvo::kl::poly::CodeMap;
using kelvo::kl::poly::dispatch;
using kelvo::kl::poly::Dispatcher;
using kelvo::kl::poly::horner;
using kelvo::kl::poly::kQuarticCodes;
using kelvo::kl::poly::kQuarticPolishedCodes;
using kelvo::kl::poly::polish_taylor;
using kelvo::kl::poly::store;
using kelvo::kl::poly::Taylor;

namespace poly2 = kelvo::kl::poly2;
namespace poly3 = kelvo::kl::poly3;
namespace poly3_polished = kelvo::kl::poly3_polished;
namespace poly4 = kelvo::kl::poly4;
namespace poly4_polished = kelvo::kl::poly4_polished;
namespace roots = kelvo::kl::roots;

namespace {

constexpr double kEps = 1e-15;
constexpr double kTwoPiOver3 = 2.0943951023931953;
constexpr double kThird = 0.3333333333333333;
constexpr int kMaxSteps = 100;

/* Real cube root, as the power 1/3 of the magnitude with the sign put back. */
double signed_cbrt(double x) {
    const double r = std::pow(std::fabs(x), kThird);
    return x < 0.0 ? -r : r;
}

/* The expansion's real roots, as the polishers call for them. */
long solve_cubic(double *t, int32_t *nh, double *h, kl_err_struct *e) {
    const kl_function_rec taylor = {2, 4, t};
    return KL_Poly3_Real_Root(&taylor, nh, h, e);
}
long solve_quartic(double *t, int32_t *nh, double *h, kl_err_struct *e) {
    const kl_function_rec taylor = {2, 5, t};
    return KL_Poly4_Real_Root(&taylor, nh, h, e);
}

} // namespace

extern "C" {

long KL_Poly2_Real_Root(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(poly2::kId, err, nullptr, 0, &ctx);
    long status = 0;
    const double *coef = fun->coef;
    const double a = coef[3], b = coef[2], c = coef[1];
    if (a == 0.0) {
        /* No quadratic term: the linear equation, or no root at all. */
        if (b == 0.0) {
            *n = 0;
            store(&ctx, poly2::kNoRealRoots, &status);
            return status;
        }
        sol[1] = sol[2] = -c / b;
        *n = 1;
        store(&ctx, poly2::kFirstOrder, &status);
        return status;
    }
    double d = b * b - (4.0 * a) * c;
    if (d < 0.0 && d > -kEps) d = std::fabs(d);
    if (d >= 0.0) {
        sol[1] = -b / (2.0 * a) + std::sqrt(d) / (2.0 * a);
        sol[2] = -b / (2.0 * a) - std::sqrt(d) / (2.0 * a);
        if (std::fabs(sol[1] - sol[2]) <= kEps) {
            *n = 1;
            store(&ctx, poly2::kDoubleRoot, &status);
        } else {
            *n = 2;
        }
    } else {
        *n = 0;
        store(&ctx, poly2::kNoRealRoots, &status);
    }
    return status;
}

long KL_Poly3_Real_Root(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(poly3::kId, err, nullptr, 0, &ctx);
    long status = 0;
    *n = 0;
    const double *coef = fun->coef;
    if (coef[4] == 0.0) return -1; /* not a cubic: no code of its own, see the dispatcher */
    const double a2 = coef[3] / coef[4], a1 = coef[2] / coef[4], a0 = coef[1] / coef[4];
    const double Q = -(a2 * a2 - 3.0 * a1) / 9.0;
    const double R = -(2.0 * a2 * a2 * a2 - 9.0 * a2 * a1 + 27.0 * a0) / 54.0;
    double D = Q * Q * Q + R * R;
    if (D < -kEps) {
        double t = R / std::sqrt(-(Q * Q * Q));
        if (t > 1.0 + kEps) return store(&ctx, poly3::kArcCosineOutOfLimits, &status);
        if (t > 1.0) t = 1.0;
        if (t < -(1.0 + kEps)) return store(&ctx, poly3::kArcCosineOutOfLimits, &status);
        if (t < -1.0) t = -1.0;
        const double theta = std::acos(t);
        const double m = 2.0 * std::sqrt(-Q);
        sol[1] = m * std::cos(theta / 3.0) - a2 / 3.0;
        sol[2] = m * std::cos(theta / 3.0 + kTwoPiOver3) - a2 / 3.0;
        sol[3] = m * std::cos(theta / 3.0 - kTwoPiOver3) - a2 / 3.0;
        *n = 3;
        return status;
    }
    D = std::fabs(D);
    const double S = signed_cbrt(R + std::sqrt(D));
    const double T = signed_cbrt(R - std::sqrt(D));
    if (D <= kEps) {
        sol[1] = S + T - a2 / 3.0;
        sol[2] = -(S + T) / 2.0 - a2 / 3.0;
        *n = 2;
        store(&ctx, poly3::kSingleAndDoubleRoot, &status);
    } else {
        sol[1] = S + T - a2 / 3.0;
        *n = 1;
        store(&ctx, poly3::kSingleAndTwoComplexRoots, &status);
    }
    return status;
}

/* The complex roots of x^2 + B x + C, kept when their imaginary part is within
 * 1e-15 of zero; two real parts within 1e-15 of each other count as one. */
static int32_t real_roots_of_factor(kl_complex B, kl_complex C, double *r1, double *r2) {
    const kl_complex two = KL_complex(2.0, 0.0);
    const kl_complex disc = KL_csqrt(KL_csub(KL_cmul(B, B), KL_rcmul(4.0, C)));
    const kl_complex z1 = KL_cdiv(KL_csub(disc, B), two);
    const kl_complex z2 = KL_cdiv(KL_csub(KL_csub(KL_complex(0.0, 0.0), B), disc), two);
    const bool real1 = std::fabs(z1.im) <= kEps;
    const bool real2 = std::fabs(z2.im) <= kEps;
    if (real1 && real2) {
        *r1 = z1.re;
        *r2 = z2.re;
        return std::fabs(z1.re - z2.re) <= kEps ? 1 : 2;
    }
    if (real1) {
        *r1 = *r2 = z1.re;
        return 1;
    }
    if (real2) {
        *r1 = *r2 = z2.re;
        return 1;
    }
    return 0;
}

long KL_Poly4_Real_Root(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(poly4::kId, err, nullptr, 0, &ctx);
    long status = 0;
    *n = 0;
    const double *coef = fun->coef;
    if (coef[5] == 0.0) return -1; /* not a quartic: no code of its own, see the dispatcher */
    const double a3 = coef[4] / coef[5], a2 = coef[3] / coef[5], a1 = coef[2] / coef[5],
                 a0 = coef[1] / coef[5];

    /* Resolvent cubic u^3 - a2 u^2 + (a3 a1 - 4 a0) u + (4 a2 a0 - a1^2 - a3^2 a0). */
    double rc[5] = {0.0, 4.0 * a2 * a0 - a1 * a1 - a3 * a3 * a0, a3 * a1 - 4.0 * a0, -a2, 1.0};
    const kl_function_rec resolvent = {2, 4, rc};
    kl_err_struct local;
    int32_t nr = 0;
    double u[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    if (KL_Poly3_Real_Root(&resolvent, &nr, u, &local) < 0 || nr < 1)
        return store(&ctx, poly4::kPoly3Failed, &status);
    double u1 = u[1];
    for (int32_t k = 2; k <= nr; ++k)
        if (u[k] > u1) u1 = u[k];

    const double b = u1 / 2.0;
    double Dq = b * b - a0;
    /* For the largest resolvent root b^2 - a0 is never negative in exact
     * arithmetic (the resolvent is <= 0 at u = 2 sqrt(a0)); a value within
     * rounding of zero is zero, and is solved by the w form below rather than
     * by dividing by its square root or by the complex form, which both turn
     * the rounding into spurious imaginary parts and lose the real roots. */
    if (std::fabs(Dq) <= 1e-14 * (b * b + std::fabs(a0))) Dq = 0.0;
    double p1 = 0.0, p2 = 0.0, t1 = 0.0, t2 = 0.0;
    int32_t n1 = 0, n2 = 0;
    if (Dq >= 0.0) {
        double s = std::sqrt(Dq);
        double R;
        /* The factors are (x^2 + a3 x / 2 + b)^2 - (R x + s)^2, so s^2 = Dq,
         * R^2 = w and 2 R s = a3 b - a1. Dividing by s loses R when s is only
         * rounding of a vanishing value: for x^4 - x^2 the resolvent root 0
         * comes out as ~1e-16, s as ~1e-16 and R = 0 / s as 0 instead of 1, and
         * the roots +-1 become +-1e-8. So the larger of s and R is taken as a
         * square root and the smaller one by the division. */
        const double w = a3 * a3 / 4.0 - a2 + 2.0 * b;
        if (Dq == 0.0) {
            if (w < -kEps) return store(&ctx, poly4::kNegativeSquareRoot, &status);
            R = std::sqrt(w < 0.0 ? 0.0 : w);
        } else if (w > Dq) {
            const double x = a3 * b - a1;
            R = std::copysign(std::sqrt(w), x);
            s = x / (2.0 * R);
        } else {
            R = (a3 * b - a1) / (2.0 * s);
        }
        double f1[4] = {0.0, b - s, a3 / 2.0 - R, 1.0};
        double f2[4] = {0.0, b + s, a3 / 2.0 + R, 1.0};
        const kl_function_rec q1 = {2, 3, f1}, q2 = {2, 3, f2};
        double r[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
        if (KL_Poly2_Real_Root(&q1, &n1, r, &local) < 0)
            return store(&ctx, poly4::kPoly2Failed, &status);
        p1 = r[1];
        p2 = r[2];
        if (KL_Poly2_Real_Root(&q2, &n2, r, &local) < 0)
            return store(&ctx, poly4::kPoly2Failed, &status);
        t1 = r[1];
        t2 = r[2];
    } else {
        const kl_complex sigma = KL_csqrt(KL_complex(Dq, 0.0));
        const kl_complex rho =
            KL_cdiv(KL_csub(KL_cmul(KL_complex(a3, 0.0), KL_complex(b, 0.0)), KL_complex(a1, 0.0)),
                    KL_cmul(KL_complex(2.0, 0.0), sigma));
        const kl_complex half_a3 = KL_cdiv(KL_complex(a3, 0.0), KL_complex(2.0, 0.0));
        n1 = real_roots_of_factor(KL_csub(half_a3, rho), KL_csub(KL_complex(b, 0.0), sigma), &p1,
                                  &p2);
        n2 = real_roots_of_factor(KL_cadd(half_a3, rho), KL_cadd(KL_complex(b, 0.0), sigma), &t1,
                                  &t2);
    }
    const long code = kelvo::kl::poly::classify_quartic(p1, p2, n1, t1, t2, n2, kEps, n, sol);
    if (code >= 0) store(&ctx, code, &status);
    return status;
}

long KL_Poly4_Polished(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                       double tol) {
    kl_err_data ctx;
    KL_Init_err_data(poly4_polished::kId, err, nullptr, 0, &ctx);
    long status = 0;
    if (n <= 0) return store(&ctx, poly4_polished::kNoSolutions, &status);
    const double *c = fun->coef;
    for (int32_t i = 1; i <= n && i <= 4; ++i) {
        double y = horner(c, 4, sol[i]);
        int steps = 0;
        while (std::fabs(y) > kEps && std::fabs(y) > tol) {
            ++steps;
            const double x = sol[i];
            const double dy = ((4.0 * c[5] * x + 3.0 * c[4]) * x + 2.0 * c[3]) * x + c[2];
            const double next = x - y / dy;
            /* A vanishing slope gives no Newton step: counted as no convergence. */
            if (steps > kMaxSteps || !std::isfinite(next)) {
                store(&ctx, poly4_polished::kNoConvergenceRoot1 + i - 1, &status, &y);
                status = 1;
                break;
            }
            sol[i] = next;
            y = horner(c, 4, sol[i]);
        }
    }
    return status;
}

long KL_Poly3_Polished(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                       double tol) {
    kl_err_data ctx;
    KL_Init_err_data(poly3_polished::kId, err, nullptr, 0, &ctx);
    static constexpr Taylor taylor = {3,
                                      kelvo::kl::poly::cubic_taylor,
                                      solve_cubic,
                                      poly3_polished::kNoSolutions,
                                      poly3_polished::kNoConvergenceRoot1,
                                      poly3_polished::kNoConvergenceRoot3,
                                      true};
    return polish_taylor(&ctx, fun, n, sol, tol, taylor);
}

long KL_Poly4_Polished_2(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                         double tol) {
    kl_err_data ctx;
    KL_Init_err_data(poly4_polished::kId, err, nullptr, 0, &ctx);
    static constexpr Taylor taylor = {4,
                                      kelvo::kl::poly::quartic_taylor,
                                      solve_quartic,
                                      poly4_polished::kNoSolutions,
                                      poly4_polished::kNoConvergenceRoot1,
                                      poly4_polished::kNoConvergenceRoot1,
                                      false};
    return polish_taylor(&ctx, fun, n, sol, tol, taylor);
}

long KL_Poly_Real_Roots(const kl_function_rec *fun, int32_t *n, double *sol, kl_err_struct *err,
                        double tol, int32_t polish) {
    kl_err_data ctx;
    KL_Init_err_data(roots::kId, err, nullptr, 0, &ctx);
    static constexpr CodeMap cubic[] = {{poly3::kSingleAndDoubleRoot, roots::kSingleAndDoubleRoot},
                                        {poly3::kSingleAndTwoComplexRoots, roots::kSingleRoot}};
    static constexpr CodeMap cubic_polished[] = {
        {poly3_polished::kNoConvergenceRoot1, roots::kCubicNoConvergenceRoot1},
        {poly3_polished::kNoConvergenceRoot2, roots::kCubicNoConvergenceRoot2},
        {poly3_polished::kNoConvergenceRoot3, roots::kCubicNoConvergenceRoot3},
        {poly3_polished::kNoSolutions, roots::kCubicNothingToPolish}};
    static constexpr CodeMap quadratic[] = {{poly2::kDoubleRoot, roots::kDoubleRoot},
                                            {poly2::kNoRealRoots, roots::kNoRealRoots},
                                            {poly2::kFirstOrder, roots::kFirstOrder}};
    static constexpr Dispatcher d = {
        {KL_Poly4_Real_Root, poly4::kId, kQuarticCodes, std::size(kQuarticCodes), KL_Poly4_Polished,
         poly4_polished::kId, kQuarticPolishedCodes, std::size(kQuarticPolishedCodes)},
        {KL_Poly3_Real_Root, poly3::kId, cubic, std::size(cubic), KL_Poly3_Polished,
         poly3_polished::kId, cubic_polished, std::size(cubic_polished)},
        {KL_Poly2_Real_Root, poly2::kId, quadratic, std::size(quadratic), nullptr, 0, nullptr, 0}};
    return dispatch(d, &ctx, fun, n, sol, tol, polish);
}

} // extern "C"
