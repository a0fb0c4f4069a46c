/* Helpers shared by the two polynomial-root families: storing a function's own
 * codes under the status rule and turning a callee's codes into the caller's. */
#ifndef KL_POLY_UTIL_H
#define KL_POLY_UTIL_H

#include "kl_math.h"
#include "math_ids.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace kelvo::kl::poly {

/* A callee code and the caller code it becomes. */
struct CodeMap {
    long from;
    long to;
};

/* Whether the callee stored the code (a refused check counts as not stored). */
inline bool stored(long callee_id, long code, const kl_err_struct *e) {
    return KL_Err_stored(callee_id, code, e) == 1;
}

/* The parameter slot of the first stored entry with that code. */
inline const kelvo_err_param *param_of(const kl_err_struct *e, long code) {
    for (int32_t i = 0; i < e->count && i < KELVO_MAX_COD; ++i)
        if (e->codes[i] == code) return &e->params[i];
    return nullptr;
}

/* Stores one own code; the status takes its severity. */
inline long store(kl_err_data *ctx, long code, long *status, const void *param = nullptr) {
    const long sev = KL_Store_function_error(ctx, code, param);
    *status = sev;
    return sev;
}

/* For each pair in order, stores the caller's code when the callee stored its
 * own, handing the callee's parameter on. -1 as soon as an error was stored. */
inline long map_codes(kl_err_data *ctx, long callee_id, const kl_err_struct *e,
                      const CodeMap *pairs, std::size_t n_pairs, long *status) {
    for (std::size_t i = 0; i < n_pairs; ++i) {
        const CodeMap &m = pairs[i];
        if (!stored(callee_id, m.from, e)) continue;
        const kelvo_err_param *p = param_of(e, m.from);
        if (store(ctx, m.to, status, p) < 0) return -1;
    }
    return 0;
}

template <std::size_t N>
long map_codes(kl_err_data *ctx, long callee_id, const kl_err_struct *e, const CodeMap (&pairs)[N],
               long *status) {
    return map_codes(ctx, callee_id, e, pairs, N, status);
}

/* p(x) by Horner's rule from the leading coefficient down; coef one-based. */
inline double horner(const double *coef, int degree, double x) {
    double y = coef[degree + 1];
    for (int k = degree; k >= 1; --k)
        y = y * x + coef[k];
    return y;
}

/* Newton-Taylor polishing of roots sol[1..n] of a polynomial of the given degree:
 * the correction h solves p(x + h) = 0 written in powers of h, and the real h
 * of least magnitude is taken, until |p| <= 1e-15 or the step is within tol. */
struct Taylor {
    int degree;
    /* The expansion's coefficients t[1..degree + 1] about x, where p(x) = y. */
    void (*expand)(const double *c, double x, double y, double *t);
    /* Its real roots into h[1..*nh]; the status of the solver. */
    long (*solve)(double *t, int32_t *nh, double *h, kl_err_struct *err);
    long no_roots_code; /* n <= 0 */
    long first_code;    /* no convergence of root 1; of root i: first_code + i - 1 */
    long failed_code;   /* the expansion has no real root to take */
    bool abs_step;      /* stop when |h| <= tol; else when h < tol */
};

inline long polish_taylor(kl_err_data *ctx, const kl_function_rec *fun, int32_t n, double *sol,
                          double tol, const Taylor &tl) {
    constexpr double kSmall = 1e-15;
    constexpr int kMaxSteps = 100;
    long status = 0;
    if (n <= 0) return store(ctx, tl.no_roots_code, &status);
    const double *c = fun->coef;
    for (int32_t i = 1; i <= n && i <= tl.degree; ++i) {
        double x = sol[i];
        double y = horner(c, tl.degree, x);
        int steps = 0;
        while (std::fabs(y) > kSmall) {
            if (++steps > kMaxSteps) {
                store(ctx, tl.first_code + i - 1, &status, &y);
                status = 1;
                break;
            }
            double t[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
            tl.expand(c, x, y, t);
            kl_err_struct local;
            int32_t nh = 0;
            double h[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
            if (tl.solve(t, &nh, h, &local) < 0 || nh < 1) {
                /* No correction to take: this root stays as it is. */
                store(ctx, tl.failed_code, &status, &y);
                status = 1;
                break;
            }
            double d = h[1];
            for (int32_t k = 2; k <= nh; ++k)
                if (std::fabs(h[k]) < std::fabs(d)) d = h[k];
            sol[i] += d;
            if (tl.abs_step ? tol >= std::fabs(d) : tol > d) break;
            x = sol[i];
            y = horner(c, tl.degree, x);
        }
    }
    return status;
}

/* The Taylor expansions of a cubic and a quartic about x (coefficients one-based,
 * ascending), t[1] = y = p(x). */
inline void cubic_taylor(const double *c, double x, double y, double *t) {
    t[1] = y;
    t[2] = 3.0 * c[4] * x * x + 2.0 * c[3] * x + c[2];
    t[3] = 3.0 * c[4] * x + c[3];
    t[4] = c[4];
}
inline void quartic_taylor(const double *c, double x, double y, double *t) {
    t[1] = y;
    t[2] = ((4.0 * c[5] * x + 3.0 * c[4]) * x + 2.0 * c[3]) * x + c[2];
    t[3] = 6.0 * c[5] * x * x + 3.0 * c[4] * x + c[3];
    t[4] = 4.0 * c[5] * x + c[4];
    t[5] = c[5];
}

/* The quartic's codes and its polisher's as both dispatchers report them (the
 * range solver and dispatcher share the codes of the plain ones). */
inline constexpr CodeMap kQuarticCodes[] = {
    {poly4::kDoubleRoot, roots::kQuarticDoubleRoot},
    {poly4::kTwoSingleRoots, roots::kTwoSingleRoots},
    {poly4::kDoubleAndTwoSingleRoots, roots::kDoubleAndTwoSingleRoots},
    {poly4::kTripleAndSingleRoot, roots::kTripleAndSingleRoot},
    {poly4::kQuarticRoot, roots::kQuarticRoot},
    {poly4::kTwoSingleThenDoubleRoot, roots::kTwoSingleThenDoubleRoot},
    {poly4::kSingleDoubleSingleRoot, roots::kSingleDoubleSingleRoot},
    {poly4::kTwoDoubleRoots, roots::kTwoDoubleRoots},
    {poly4::kPoly2Failed, roots::kPoly2Failed},
    {poly4::kPoly3Failed, roots::kPoly3Failed},
    {poly4::kSingleAndTripleRoot, roots::kSingleAndTripleRoot}};
inline constexpr CodeMap kQuarticPolishedCodes[] = {
    {poly4_polished::kNoConvergenceRoot1, roots::kQuarticNoConvergenceRoot1},
    {poly4_polished::kNoConvergenceRoot2, roots::kQuarticNoConvergenceRoot2},
    {poly4_polished::kNoConvergenceRoot3, roots::kQuarticNoConvergenceRoot3},
    {poly4_polished::kNoConvergenceRoot4, roots::kQuarticNoConvergenceRoot4},
    {poly4_polished::kNoSolutions, roots::kQuarticNothingToPolish}};

/* One degree of a dispatcher: its solver and, for the cubic and the quartic, its
 * polisher, with how their codes become the dispatcher's. */
struct Stage {
    long (*solve)(const kl_function_rec *rec, int32_t *n, double *sol, kl_err_struct *err);
    long solve_id;
    const CodeMap *solve_map;
    std::size_t n_solve_map;
    long (*polish)(const kl_function_rec *rec, int32_t n, double *sol, kl_err_struct *err,
                   double tol); /* NULL for the quadratic */
    long polish_id;
    const CodeMap *polish_map;
    std::size_t n_polish_map;
};

struct Dispatcher {
    Stage quartic, cubic, quadratic;
};

/* The dispatch shared by the plain and the range dispatchers, reporting through
 * ctx: the input refused, else the solver of the degree, its codes mapped, a
 * failure ending with no roots, then the polisher when asked for. */
long dispatch(const Dispatcher &d, kl_err_data *ctx, const kl_function_rec *fun, int32_t *n,
              double *sol, double tol, int32_t polish);

/* The dispatchers' input: a polynomial record (type 2) of 3 to 5 finite
 * coefficients and somewhere to write; a vanishing leading coefficient lowers
 * the degree (the quadratic itself falls back to the linear equation).
 * Returns -1 with *rec set to the polynomial to solve, or the dispatcher's code
 * to store (the plain and the range dispatcher share their codes). */
inline long dispatch_input(const kl_function_rec *fun, const int32_t *n, const double *sol,
                           kl_function_rec *rec) {
    if (fun == nullptr || fun->type != 2) return roots::kNotPolynomial;
    if (fun->n_coef > 5) return roots::kDegreeAbove4;
    if (fun->n_coef < 3 || fun->coef == nullptr || n == nullptr || sol == nullptr)
        return roots::kNotPolynomial;
    for (long k = 1; k <= fun->n_coef; ++k)
        if (!std::isfinite(fun->coef[k])) return roots::kNotPolynomial;
    long n_coef = fun->n_coef;
    while (n_coef > 3 && fun->coef[n_coef] == 0.0)
        --n_coef;
    *rec = kl_function_rec{fun->type, n_coef, fun->coef};
    return -1;
}

/* Roots of the two quadratic factors of a quartic, p1, p2 (n1 of them) and t1,
 * t2 (n2), merged into sol[1..] with the code that names the multiplicities;
 * n1 = 1 (n2 = 1) stands for a double root of that factor; two roots coincide
 * when they differ by at most eps. Returns the code, or -1 when none applies
 * (no root, or four single roots). Two double roots met as two coincidences of
 * four single roots are classified as two double roots. */
inline long classify_quartic(double p1, double p2, int32_t n1, double t1, double t2, int32_t n2,
                             double eps, int32_t *n, double *sol) {
    auto same = [eps](double x, double y) { return std::fabs(x - y) <= eps; };
    if (n1 <= 0 && n2 <= 0) {
        *n = 0;
        return -1;
    }
    if (n2 <= 0) {
        sol[1] = p1;
        if (n1 == 1) {
            *n = 1;
            return poly4::kDoubleRoot;
        }
        sol[2] = p2;
        *n = 2;
        return poly4::kTwoSingleRoots;
    }
    if (n1 <= 0) {
        sol[1] = t1;
        if (n2 == 1) {
            *n = 1;
            return poly4::kDoubleRoot;
        }
        sol[2] = t2;
        *n = 2;
        return poly4::kTwoSingleRoots;
    }
    sol[1] = p1;
    if (n1 == 1 && n2 == 1) {
        if (same(p1, t1)) {
            *n = 1;
            return poly4::kQuarticRoot;
        }
        sol[2] = t1;
        sol[3] = t2; /* the copy of the double root t1 */
        *n = 2;
        return poly4::kTwoDoubleRoots;
    }
    if (n1 == 1) { /* p1 double, t1 and t2 single */
        if (same(p1, t1)) {
            sol[2] = t2;
            *n = 2;
            return poly4::kTripleAndSingleRoot;
        }
        if (same(p1, t2)) {
            sol[2] = t1;
            *n = 2;
            return poly4::kTripleAndSingleRoot;
        }
        sol[2] = t1;
        sol[3] = t2;
        *n = 3;
        return poly4::kDoubleAndTwoSingleRoots;
    }
    sol[2] = p2;
    if (n2 == 1) { /* p1 and p2 single, t1 double */
        if (same(t1, p1)) {
            *n = 2;
            return poly4::kTripleAndSingleRoot;
        }
        if (same(t1, p2)) {
            *n = 2;
            return poly4::kSingleAndTripleRoot;
        }
        sol[3] = t1;
        *n = 3;
        return poly4::kTwoSingleThenDoubleRoot;
    }
    /* Four single roots of the factors. */
    if ((same(p1, t1) && same(p2, t2)) || (same(p1, t2) && same(p2, t1))) {
        *n = 2;
        return poly4::kTwoDoubleRoots;
    }
    if (same(p1, t1)) {
        sol[3] = t2;
        *n = 3;
        return poly4::kDoubleAndTwoSingleRoots;
    }
    if (same(p1, t2)) {
        sol[3] = t1;
        *n = 3;
        return poly4::kDoubleAndTwoSingleRoots;
    }
    if (same(p2, t1)) {
        sol[3] = t2;
        *n = 3;
        return poly4::kSingleDoubleSingleRoot;
    }
    if (same(p2, t2)) {
        sol[3] = t1;
        *n = 3;
        return poly4::kSingleDoubleSingleRoot;
    }
    sol[3] = t1;
    sol[4] = t2;
    *n = 4;
    return -1;
}

} // namespace kelvo::kl::poly

#endif
