/*
 * Nine-term IAU 1980 nutation with a fixed obliquity: the equation of the
 * equinoxes dpsi cos(eps0), the nutation in obliquity deps and dpsi sin(eps0),
 * with rates and accelerations, and the nutation rotation built from them.
 */
#include "frames/orientation_tables.h"
#include "frames/rot_chain.h"
#include "kl_math.h"
#include "kl_model.h"

#include <cmath>

namespace {

using namespace kelvo::frames;

constexpr double kDay = 86400.0;

struct Series {
    double value = 0.0, rate = 0.0, acc = 0.0; /* rad, rad/day, rad/day^2 */
};

/* dpsi and deps with their derivatives per day, t in days since J2000.0. */
void nutation_series(int order, double t, Series &dpsi, Series &deps) {
    double arg[kNumArgs], rate[kNumArgs], acc[kNumArgs];
    for (int k = 0; k < kNumArgs; ++k) {
        const FundamentalArg &f = kFundamental[k];
        arg[k] = KL_to_2pi(f.c0 + f.c1 * t + f.c2 * t * t);
        rate[k] = f.c1 + 2.0 * f.c2 * t;
        acc[k] = 2.0 * f.c2;
    }
    for (const NutationTerm &term : kNutationTerms) {
        const int mult[kNumArgs] = {term.f, term.d, term.om, term.lp, term.l};
        double a = 0.0, w = 0.0, q = 0.0;
        for (int k = 0; k < kNumArgs; ++k) {
            a += mult[k] * arg[k];
            w += mult[k] * rate[k];
            q += mult[k] * acc[k];
        }
        const double s = std::sin(a), c = std::cos(a);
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
    f[0] = Factor{Axis::Z, -e[0].angle, -e[0].rate, -e[0].acc};
    f[1] = Factor{Axis::X, -e[1].angle, -e[1].rate, -e[1].acc};
    f[2] = Factor{Axis::Y, e[2].angle, e[2].rate, e[2].acc};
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
