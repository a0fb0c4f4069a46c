/*
 * IAU 1976 precession from the mean equator and equinox of J2000 to those of
 * date (Lieske et al. 1977), R = Z(-pi/2 - z) X(theta) Z(pi/2 - zeta), which
 * equals Z(-z) Y(theta) Z(-zeta), with its first and second time derivatives.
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

RotDeriv kelvo::frames::precession_rotation(int n, const kl_cs_time *t) {
    const double T = (KL_Cs_time_days(t) - 0.5) / 36525.0;
    const AngleSeries zeta = evaluate(kZeta, T);
    const AngleSeries z = evaluate(kZ, T);
    const AngleSeries theta = evaluate(kTheta, T);
    const RotDeriv a = elementary(Axis::Z, n, -KL_PI / 2.0 - z.value, -z.rate, -z.acc);
    const RotDeriv ab = then(n, a, Axis::X, theta.value, theta.rate, theta.acc);
    return then(n, ab, Axis::Z, KL_PI / 2.0 - zeta.value, -zeta.rate, -zeta.acc);
}

extern "C" kl_rotation *KL_Precession(int order, const kl_cs_time *t, kl_rotation *out) {
    const int n = clamp_order(order);
    store(n, precession_rotation(n, t), out);
    return out;
}
