/*
 * Angle helpers of the two-line element models and the sidereal angle of the
 * deep-space routine.
 */
#include "ko_tle.h"
#include "tle/tle_constants.h"

#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

/* IAU 1982 GMST polynomial (Aoki et al. 1982, as in the Explanatory Supplement),
 * seconds of time at 0h UT, and the ratio of sidereal to solar day in seconds
 * of sidereal time per UT day. */
constexpr double kGmst0 = 24110.54841;
constexpr double kGmst1 = 8640184.812866;
constexpr double kGmst2 = 0.093104;
constexpr double kGmst3 = 6.2e-6;
constexpr double kSiderealPerDay = 86636.555366976;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;

} // namespace

extern "C" double KO_Modulus(double a, double b) {
    double r = a - std::floor(a / b) * b;
    /* The product can round r onto b or just below 0. */
    if (r >= b) r -= b;
    if (r < 0.0) r += b;
    if (r >= b) r = 0.0;
    return r;
}

extern "C" double KO_Fmod2p(double angle) {
    return KO_Modulus(angle, kTwoPi);
}

extern "C" double KO_Actan(double y, double x) {
    double r = std::atan2(y, x);
    if (r < 0.0) r += kTwoPi;
    /* A tiny negative angle rounds onto 2 pi: the same direction is 0. */
    if (r >= kTwoPi) r = 0.0;
    return r;
}

/* GMST from the UT day fraction f and the centuries Tu of the preceding 0h UT,
 * so that the large polynomial is evaluated at whole days only. */
extern "C" double KO_Gmst(double jd, double *day50) {
    const double f = (jd + 0.5) - std::floor(jd + 0.5);
    const double tu = (jd - f - kJ2000) / kDaysPerCentury;
    const double gmst = kGmst0 + tu * (kGmst1 + tu * (kGmst2 - tu * kGmst3)) + kSiderealPerDay * f;
    if (day50 != nullptr) *day50 = jd - kelvo::ko::tle::kJd1950Jan0;
    return kTwoPi * KO_Modulus(gmst, kSecondsPerDay) / kSecondsPerDay;
}
