/* Closed-form real roots with fixed zero tolerances: a vanishing leading
 * coefficient makes the quadratic linear, a vanishing discriminant gives double
 * and triple roots. The cubic works on its depressed form y^3 + 3Q y + 2R, the
 * quartic by Ferrari on y^4 + p y^2 + q y + r. Coefficients are one-based in
 * ascending powers; roots go to sol[1..4]. */
#include "math_ids.h"
#include "kl_math.h"
#include "poly_util.h"

#include <cmath>
#include <cstdint>
#include <iterator>

using kelvo::kl::poly::CodeMap;
using kelvo::kl::poly::dispatch;
using kelvo::kl::poly::Dispatcher;
using kelvo::kl::poly::kQuarticCodes;
using kelvo::kl::poly::kQuarticPolishedCodes;
using kelvo::kl::poly::polish_taylor;
using kelvo::kl::poly::store;
using kelvo::kl::poly::Taylor;

namespace poly1_range = kelvo::kl::poly1_range;
namespace poly2_range = kelvo::kl::poly2_range;
namespace poly3_polished_range = kelvo::kl::poly3_polished_range;
namespace poly3_range = kelvo::kl::poly3_range;
namespace poly4_polished = kelvo::kl::poly4_polished;
namespace poly4_range = kelvo::kl::poly4_range;
namespace roots_range = kelvo::kl::roots_range;

namespace {

/* The tolerance cubic's real roots, as the polisher calls for them. */
long solve_cubic_range(double *t, int32_t *nh, double *h, kl_err_struct *e) {
    return KL_Poly3_Real_Root_Range(t, nh, h, e);
}

constexpr double kThird = 0.3333333333333333;
constexpr double kPiOver3 = 1.0471975511965976;
constexpr double kCoincide = 1e-11;
/* Relative size of a rounding error in z^2 - r and 2 z - p. */
constexpr double kRounding = 1e-12;

bool is_zero(double x) {
    return KL_Poly_Is_Zero(&x) == 1;
}

/* Square root of a value that must not be negative beyond the zero tolerance. */
bool root_of(double *x) {
    if (is_zero(*x)) {
        *x = 0.0;
        return true;
    }
    if (*x > 0.0) {
        *x = std::sqrt(*x);
        return true;
    }
    return false;
}

} // namespace

extern "C" {

int32_t KL_Poly_Is_Zero(const double *x) {
    return (*x > -1e-14 && *x < 1e-14) ? 1 : 0;
}

int32_t KL_Poly_Is_Zero_Disc(const double *x) {
    return (*x > -1e-12 && *x < 1e-12) ? 1 : 0;
}

double KL_Poly4_Disc_R(double a, double b, double c) {
    return a * a - 4.0 * b + 4.0 * c;
}

double KL_Poly4_Disc_S(double a, double b) {
    return b * b - 4.0 * a;
}

long KL_Poly1_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(poly1_range::kId, err, nullptr, 0, &ctx);
    long status = 0;
    if (KL_Poly_Is_Zero(&coef[2])) {
        *n = 0;
        if (!KL_Poly_Is_Zero(&coef[1])) store(&ctx, poly1_range::kNoSolutions, &status);
        return status;
    }
    sol[1] = -coef[1] / coef[2];
    *n = 1;
    return status;
}

long KL_Poly2_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(poly2_range::kId, err, nullptr, 0, &ctx);
    long status = 0;
    if (KL_Poly_Is_Zero(&coef[3])) {
        store(&ctx, poly2_range::kFirstOrder, &status);
        kl_err_struct local;
        if (KL_Poly1_Real_Root_Range(coef, n, sol, &local) < 0)
            return store(&ctx, poly2_range::kPoly1Failed, &status);
        return status;
    }
    const double p = coef[2] / (2.0 * coef[3]);
    const double q = coef[1] / coef[3];
    const double D = p * p - q;
    if (KL_Poly_Is_Zero_Disc(&D)) {
        sol[2] = sol[1] = -p;
        *n = 1;
        store(&ctx, poly2_range::kDoubleRoot, &status);
    } else if (D < -1e-12) {
        *n = 0;
        store(&ctx, poly2_range::kNoRealRoots, &status);
    } else {
        const double s = std::sqrt(std::fabs(D));
        sol[1] = s - p;
        sol[2] = -s - p;
        *n = 2;
    }
    return status;
}

long KL_Poly3_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(poly3_range::kId, err, nullptr, 0, &ctx);
    long status = 0;
    *n = 0;
    if (coef[4] == 0.0) return -1; /* not a cubic: no code of its own, see the dispatcher */
    const double a = coef[3] / coef[4], b = coef[2] / coef[4], c = coef[1] / coef[4];
    const double Q = kThird * (a * a * (-kThird) + b);
    const double R = 0.5 * (0.07407407407407407 * a * (a * a) - kThird * a * b + c);
    const double D = R * R + Q * Q * Q;
    int32_t count = 0;
    if (is_zero(D)) {
        if (is_zero(R)) {
            sol[1] = 0.0;
            count = 1;
            store(&ctx, poly3_range::kTripleRoot, &status);
        } else {
            double u = std::pow(std::fabs(R), kThird);
            if (R > 0.0) u = -u;
            sol[1] = 2.0 * u;
            sol[2] = -u;
            count = 2;
            store(&ctx, poly3_range::kSingleAndDoubleRoot, &status);
        }
    } else if (D < 0.0) {
        double rho = -R / std::sqrt(-(Q * Q * Q));
        if (rho > 1.00000000000001) return store(&ctx, poly3_range::kArcCosineOutOfLimits, &status);
        if (rho > 1.0) rho = 1.0;
        if (rho < -1.00000000000001)
            return store(&ctx, poly3_range::kArcCosineOutOfLimits, &status);
        if (rho < -1.0) rho = -1.0;
        const double m = 2.0 * std::sqrt(-Q);
        const double phi = kThird * std::acos(rho);
        sol[1] = m * std::cos(phi);
        sol[2] = -m * std::cos(phi + kPiOver3);
        sol[3] = -m * std::cos(phi - kPiOver3);
        count = 3;
    } else {
        const double g = std::pow(std::sqrt(D) + std::fabs(R), kThird);
        sol[1] = (R > 0.0) ? Q / g - g : g - Q / g;
        count = 1;
        store(&ctx, poly3_range::kSingleAndTwoComplexRoots, &status);
    }
    const double shift = kThird * a;
    for (int32_t k = 1; k <= count; ++k)
        sol[k] -= shift;
    *n = count;
    return status;
}

long KL_Poly4_Real_Root_Range(const double *coef, int32_t *n, double *sol, kl_err_struct *err) {
    kl_err_data ctx;
    KL_Init_err_data(poly4_range::kId, err, nullptr, 0, &ctx);
    long status = 0;
    for (int k = 1; k <= 4; ++k)
        sol[k] = 0.0;
    *n = 0;
    if (coef[5] == 0.0) return -1; /* not a quartic: no code of its own, see the dispatcher */
    const double A = coef[4] / coef[5], B = coef[3] / coef[5], C = coef[2] / coef[5],
                 E = coef[1] / coef[5];
    const double p = -0.375 * A * A + B;
    const double q = 0.125 * A * A * A - 0.5 * A * B + C;
    const double r = -0.01171875 * A * A * A * A + 0.0625 * A * A * B - 0.25 * A * C + E;
    kl_err_struct local;
    int32_t count = 0;
    if (is_zero(r)) {
        /* y = 0 is a root: y (y^3 + p y + q), or y^2 (y^2 + p) when q vanishes. */
        long st = 0;
        if (!is_zero(q)) {
            const double cubic[5] = {0.0, q, p, 0.0, 1.0};
            st = KL_Poly3_Real_Root_Range(cubic, &count, sol, &local);
        } else if (!is_zero(p)) {
            const double quad[4] = {0.0, p, 0.0, 1.0};
            st = KL_Poly2_Real_Root_Range(quad, &count, sol, &local);
        }
        if (st < 0) return store(&ctx, poly4_range::kPoly3Failed, &status);
        ++count;
        sol[count] = 0.0;
    } else {
        const double res[5] = {0.0, 0.5 * r * p - 0.125 * q * q, -r, -0.5 * p, 1.0};
        double z3[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
        int32_t nz = 0;
        if (KL_Poly3_Real_Root_Range(res, &nz, z3, &local) < 0 || nz < 1)
            return store(&ctx, poly4_range::kPoly3Failed, &status);
        /* The first resolvent root, unless z^2 - r or 2 z - p is negative for
         * it: when the resolvent has a double root its single root comes first,
         * and for a repeated complex pair, (x^2 + 1)^2 say, that root gives no
         * real factors while the double root does. Any root with both square
         * roots real gives the same roots of the quartic. */
        double z = 0.0, u = 0.0, v = 0.0;
        bool real_factors = false;
        bool sum_of_squares = false;
        double sq_z = 0.0, sq_v2 = 0.0;
        for (int32_t k = 1; k <= nz && k <= 3 && !real_factors; ++k) {
            z = z3[k];
            const double u2 = z * z - r, v2 = 2.0 * z - p;
            u = u2;
            v = v2;
            const bool u_ok = root_of(&u);
            const bool v_ok = root_of(&v);
            /* A resolvent root makes (z^2 - r)(2 z - p) = q^2 / 4, so u v = |q| / 2:
             * when one square is only a rounding below zero (z^2 - r at r = 156.25
             * comes out as -1.4e-13, beyond the fixed 1e-14) and the other is
             * positive, the first follows from the second. */
            const bool u_rounding = std::fabs(u2) <= kRounding * (z * z + std::fabs(r));
            const bool v_rounding =
                std::fabs(v2) <= kRounding * (2.0 * std::fabs(z) + std::fabs(p));
            if (u_ok && v_ok) {
                real_factors = true;
            } else if (!u_ok && u_rounding && v_ok && v > 0.0) {
                u = std::fabs(q) / (2.0 * v);
                real_factors = true;
            } else if (!v_ok && v_rounding && u_ok && u > 0.0) {
                v = std::fabs(q) / (2.0 * u);
                real_factors = true;
            } else if (!sum_of_squares && !v_ok && !v_rounding) {
                sum_of_squares = true;
                sq_z = z;
                sq_v2 = v2;
            }
        }
        if (!real_factors && !sum_of_squares)
            return store(&ctx, poly4_range::kNegativeSquareRoot, &status);
        if (!real_factors) {
            /* 2 z - p < 0 at a resolvent root writes the quartic as the sum of
             * squares (y^2 + z)^2 + (a y + b)^2, a^2 = p - 2 z, b = q / (2 a).
             * This is where a repeated complex pair ends up when rounding has
             * turned the resolvent's double root into a complex pair, as for
             * (x^2 + 6.25)^2. Its only real root can be a common zero of both
             * squares, y = -b / a = q / (2 (2 z - p)), a double root. */
            const double y0 = q / (2.0 * sq_v2);
            if (is_zero(y0 * y0 + sq_z)) {
                sol[1] = y0;
                count = 1;
                store(&ctx, poly4_range::kDoubleRoot, &status);
            }
        } else {
            const double f1[4] = {0.0, z - u, q < 0.0 ? -v : v, 1.0};
            const double f2[4] = {0.0, z + u, q < 0.0 ? v : -v, 1.0};
            double r1[5] = {0.0, 0.0, 0.0, 0.0, 0.0}, r2[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
            int32_t n1 = 0, n2 = 0;
            if (KL_Poly2_Real_Root_Range(f1, &n1, r1, &local) < 0)
                return store(&ctx, poly4_range::kPoly2Failed, &status);
            if (KL_Poly2_Real_Root_Range(f2, &n2, r2, &local) < 0)
                return store(&ctx, poly4_range::kPoly2Failed, &status);
            const long code = kelvo::kl::poly::classify_quartic(r1[1], r1[2], n1, r2[1], r2[2], n2,
                                                                kCoincide, &count, sol);
            if (code >= 0) store(&ctx, code, &status);
        }
    }
    const double shift = 0.25 * A;
    for (int32_t k = 1; k <= count; ++k)
        sol[k] -= shift;
    *n = count;
    return 0; /* the classification warnings stay in err; callers read the codes */
}

long KL_Poly3_Polished_Range(const kl_function_rec *fun, int32_t n, double *sol, kl_err_struct *err,
                             double tol) {
    kl_err_data ctx;
    KL_Init_err_data(poly3_polished_range::kId, err, nullptr, 0, &ctx);
    static constexpr Taylor taylor = {3,
                                      kelvo::kl::poly::cubic_taylor,
                                      solve_cubic_range,
                                      poly3_polished_range::kNoSolutions,
                                      poly3_polished_range::kNoConvergenceRoot1,
                                      poly3_polished_range::kNoConvergenceRoot3,
                                      true};
    return polish_taylor(&ctx, fun, n, sol, tol, taylor);
}

} // extern "C"

namespace {

/* The range solvers on a polynomial record, as the dispatcher calls them. */
long solve4_range(const kl_function_rec *r, int32_t *n, double *sol, kl_err_struct *e) {
    return KL_Poly4_Real_Root_Range(r->coef, n, sol, e);
}
long solve3_range(const kl_function_rec *r, int32_t *n, double *sol, kl_err_struct *e) {
    return KL_Poly3_Real_Root_Range(r->coef, n, sol, e);
}
long solve2_range(const kl_function_rec *r, int32_t *n, double *sol, kl_err_struct *e) {
    return KL_Poly2_Real_Root_Range(r->coef, n, sol, e);
}

} // namespace

extern "C" {

long KL_Poly_Real_Roots_Range(const kl_function_rec *fun, int32_t *n, double *sol,
                              kl_err_struct *err, double tol, int32_t polish) {
    kl_err_data ctx;
    KL_Init_err_data(roots_range::kId, err, nullptr, 0, &ctx);
    static constexpr CodeMap cubic[] = {
        {poly3_range::kSingleAndDoubleRoot, roots_range::kSingleAndDoubleRoot},
        {poly3_range::kSingleAndTwoComplexRoots, roots_range::kSingleRoot},
        {poly3_range::kTripleRoot, roots_range::kTripleRoot}};
    static constexpr CodeMap cubic_polished[] = {
        {poly3_polished_range::kNoConvergenceRoot1, roots_range::kCubicNoConvergenceRoot1},
        {poly3_polished_range::kNoConvergenceRoot2, roots_range::kCubicNoConvergenceRoot2},
        {poly3_polished_range::kNoConvergenceRoot3, roots_range::kCubicNoConvergenceRoot3},
        {poly3_polished_range::kNoSolutions, roots_range::kCubicNothingToPolish}};
    static constexpr CodeMap quadratic[] = {{poly2_range::kDoubleRoot, roots_range::kDoubleRoot},
                                            {poly2_range::kNoRealRoots, roots_range::kNoRealRoots},
                                            {poly2_range::kFirstOrder, roots_range::kFirstOrder},
                                            {poly2_range::kPoly1Failed, roots_range::kPoly1Failed}};
    static constexpr Dispatcher d = {
        {solve4_range, poly4_range::kId, kQuarticCodes, std::size(kQuarticCodes), KL_Poly4_Polished,
         poly4_polished::kId, kQuarticPolishedCodes, std::size(kQuarticPolishedCodes)},
        {solve3_range, poly3_range::kId, cubic, std::size(cubic), KL_Poly3_Polished_Range,
         poly3_polished_range::kId, cubic_polished, std::size(cubic_polished)},
        {solve2_range, poly2_range::kId, quadratic, std::size(quadratic), nullptr, 0, nullptr, 0}};
    return dispatch(d, &ctx, fun, n, sol, tol, polish);
}

} // extern "C"
