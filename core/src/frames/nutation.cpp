/*
 * Nine-term IAU 1980 nutation with a fixed obliquity: the equation of the
 * equinoxes dpsi cos(eps0), the nutation in obliquity deps and dpsi sin(eps0),
 * with rates and accelerations, and the nutation rotation built from them.
 */
#include "frames/orientation_tables.h"
#include "frames/rot_chain.h"
#include "frames/sin_cos.h"
#include "kl_math.h"
#include "kl_model.h"

#include <cmath>

namespace {

using namespace kelvo::frames;

constexpr double kDay = 86400.0;

struct Series {
    double value = 0.0, rate = 0.0, acc = 0.0; /* rad, rad/day, rad/day^2 */
};

/* exp(i m a) of one fundamental argument a for the multipliers m = 1 and 2
 * (the nine terms use |m| <= 2): one sine and cosine per argument, and each
 * term's sine and cosine by complex products, in place of one per term. The
 * products are exact to a few units of the last place of 1, some 1e-20 rad in
 * dpsi and deps. */
struct Turn {
    double c1, s1, c2, s2;
};

Turn turn_of(double a) {
    double s, c;
    sin_cos_of(a, s, c);
    return Turn{c, s, c * c - s * s, 2.0 * s * c};
}

constexpr bool multipliers_within_two() {
    for (const NutationTerm &t : kNutationTerms)
        for (int m : {t.f, t.d, t.om, t.lp, t.l})
            if (m < -2 || m > 2) return false;
    return true;
}
static_assert(multipliers_within_two(), "a nutation term multiplies an argument by more than 2");

/* (c, s) := (c, s) exp(i m a), m = -2 .. 2 but 0; the first factor of a term
 * is taken as it is (the product with 1 would give it to the bit). */
void multiply(const Turn &t, int m, bool first, double &c, double &s) {
    const double tc = m == 1 || m == -1 ? t.c1 : t.c2;
    const double ts = m > 0 ? (m == 1 ? t.s1 : t.s2) : (m == -1 ? -t.s1 : -t.s2);
    if (first) {
        c = tc, s = ts;
        return;
    }
    const double nc = c * tc - s * ts;
    s = s * tc + c * ts;
    c = nc;
}

/* dpsi and deps with their derivatives per day, t in days since J2000.0. */
void nutation_series(int order, double t, Series &dpsi, Series &deps) {
    Turn turn[kNumArgs];
    double rate[kNumArgs], acc[kNumArgs];
    for (int k = 0; k < kNumArgs; ++k) {
        const FundamentalArg &f = kFundamental[k];
        turn[k] = turn_of(f.c0 + f.c1 * t + f.c2 * t * t);
        rate[k] = f.c1 + 2.0 * f.c2 * t;
        acc[k] = 2.0 * f.c2;
    }
    /* Unrolled, the multipliers are constants and the zero ones cost nothing
     * (skipping them leaves the sums w and q as they were, to the bit). */
#pragma GCC unroll 9
    for (const NutationTerm &term : kNutationTerms) {
        const int mult[kNumArgs] = {term.f, term.d, term.om, term.lp, term.l};
        double c = 1.0, s = 0.0, w = 0.0, q = 0.0;
        bool first = true;
#pragma GCC unroll 5
        for (int k = 0; k < kNumArgs; ++k) {
            if (mult[k] == 0) continue;
            multiply(turn[k], mult[k], first, c, s);
            w = first ? mult[k] * rate[k] : w + mult[k] * rate[k];
            if (order >= 2) q = first ? mult[k] * acc[k] : q + mult[k] * acc[k];
            first = false;
        }
        dpsi.value += term.dpsi * s;
        deps.value += term.deps * c;
        if (order >= 1) {
            dpsi.rate += term.dpsi * c * w;
            deps.rate -= term.deps * s * w;
        }
        if (order >= 2) {
            dpsi.acc += term.dpsi * (c * q - s * w * w);
            deps.acc -= term.deps * (s * q + c * w * w);
        }
    }
}

void set(int order, const Series &s, double factor, kl_angle *out) {
    out->order = order;
    out->angle = s.value * factor;
    if (order >= 1) out->rate = s.rate * factor / kDay;
    if (order >= 2) out->acc = s.acc * factor / (kDay * kDay);
}

} // namespace

bool kelvo::frames::model_nutation(kl_model_id *model_id, int order, const kl_cs_time *t,
                                   kl_angle e[3]) {
    kelvo::LocalModel model(model_id);
    const auto *slot = model.slot<kl_model_nutation>(KL_MODEL_NUTATION);
    if (!slot) return false;
    slot->fn(order, t, &e[0], &e[1], &e[2]);
    return true;
}

/* Z(-e1) X(-e2) Y(e3): to first order in the angles the IAU 1980 matrix
 * X(-eps - deps) Z(-dpsi) X(eps). */
void kelvo::frames::nutation_factors(const kl_angle e[3], Factor f[3]) {
    f[0] = Factor{Axis::Z, -e[0].angle, -e[0].rate, -e[0].acc, false};
    f[1] = Factor{Axis::X, -e[1].angle, -e[1].rate, -e[1].acc, false};
    f[2] = Factor{Axis::Y, e[2].angle, e[2].rate, e[2].acc, false};
}

RotDeriv kelvo::frames::nutation_rotation(int n, const kl_angle e[3]) {
    Factor f[3];
    nutation_factors(e, f);
    const RotDeriv a = elementary(f[0].axis, n, f[0].a, f[0].w, f[0].q);
    const RotDeriv ab = then(n, a, f[1].axis, f[1].a, f[1].w, f[1].q);
    return then(n, ab, f[2].axis, f[2].a, f[2].w, f[2].q);
}

extern "C" {

void KL_Sim_Nut_Term(int order, const kl_cs_time *t, kl_angle *eqeq, kl_angle *deps,
                     kl_angle *dpsi_sin) {
    const int n = clamp_order(order);
    Series psi, eps;
    nutation_series(n, KL_Cs_time_days(t) - 0.5, psi, eps);
    static const double ce = KL_degcos(kObliquityDeg), se = KL_degsin(kObliquityDeg);
    set(n, psi, ce, eqeq);
    set(n, eps, 1.0, deps);
    set(n, psi, se, dpsi_sin);
}

/* MEAN_DATE -> TRUE_DATE. */
long KL_Nutation_Rotation(kl_model_id *model_id, int order, const kl_cs_time *t, kl_rotation *out) {
    const int n = clamp_order(order);
    kl_angle e[3] = {};
    if (!model_nutation(model_id, n, t, e)) return -1;
    store(n, nutation_rotation(n, e), out);
    return 0;
}

} // extern "C"
