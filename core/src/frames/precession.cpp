/*
 * IAU 1976 precession from the mean equator and equinox of J2000 to those of
 * date (Lieske et al. 1977), R = Z(-pi/2 - z) X(theta) Z(pi/2 - zeta), built
 * as the equal product Z(-z) Y(theta) Z(-zeta), with its first and second time
 * derivatives.
 */
#include "frames/orientation_tables.h"
#include "frames/rot_chain.h"
#include "kl_math.h"
#include "kl_model.h"

namespace {

using namespace kelvo::frames;

constexpr double kSecondsPerCentury = 36525.0 * 86400.0;
/* (36525 * 86400)^2, s^2 per century^2. */
constexpr double kSecondsPerCentury2 = 9.9588211776e18;

struct AngleSeries {
    double value, rate, acc; /* rad, rad/s, rad/s^2 */
};

/* A precession angle and its rates from its polynomial in T (centuries). */
AngleSeries evaluate(const PrecessionPoly &p, double T) {
    const double value = ((p.c3 * T + p.c2) * T + p.c1) * T;
    const double rate = p.c1 + 2.0 * p.c2 * T + 3.0 * p.c3 * T * T;
    const double acc = 2.0 * p.c2 + 6.0 * p.c3 * T;
    return {KL_to_rad(value), KL_to_rad(rate) / kSecondsPerCentury,
            KL_to_rad(acc) / kSecondsPerCentury2};
}

} // namespace

/* The form Z(-z) Y(theta) Z(-zeta) keeps the angles small (no pi/2 offsets to
 * round), so their sines and cosines need no library call. */
void kelvo::frames::precession_factors(const kl_cs_time *t, Factor f[3]) {
    const double T = (KL_Cs_time_days(t) - 0.5) / 36525.0;
    const AngleSeries zeta = evaluate(kZeta, T);
    const AngleSeries z = evaluate(kZ, T);
    const AngleSeries theta = evaluate(kTheta, T);
    f[0] = Factor{Axis::Z, -z.value, -z.rate, -z.acc, false};
    f[1] = Factor{Axis::Y, theta.value, theta.rate, theta.acc, false};
    f[2] = Factor{Axis::Z, -zeta.value, -zeta.rate, -zeta.acc, false};
}

RotDeriv kelvo::frames::precession_rotation(int n, const kl_cs_time *t) {
    Factor f[3];
    precession_factors(t, f);
    const RotDeriv a = elementary(f[0].axis, n, f[0].a, f[0].w, f[0].q);
    const RotDeriv ab = then(n, a, f[1].axis, f[1].a, f[1].w, f[1].q);
    return then(n, ab, f[2].axis, f[2].a, f[2].w, f[2].q);
}

extern "C" kl_rotation *KL_Precession(int order, const kl_cs_time *t, kl_rotation *out) {
    const int n = clamp_order(order);
    store(n, precession_rotation(n, t), out);
    return out;
}
