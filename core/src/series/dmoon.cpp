/*
 * Geocentric position and velocity of the Moon: Meeus, J. 1984, l'Astronomie,
 * June, p. 348, a truncated Brown lunar theory. The velocity is the exact time
 * derivative of the series, term by term; the obliquity and the equinox
 * correction are held constant over it. Double precision throughout; this file
 * builds without fused multiply-add.
 */
#include "kl_series.h"
#include "series/dmoon_tables.h"

#include <cmath>

namespace kelvo::kl {
namespace {

using namespace dmoon;

/* The fundamental arguments (rad) and their rates (rad per Julian century),
 * with the periodic variations of Meeus applied. */
struct Arguments {
    double x[kArgCount], dx[kArgCount];
    double sinom, cosom, domcom; /* of the node OM */
    double sinwom, coswom, dwom; /* of the W argument */
    double e, de, esq, desq;     /* the eccentricity factor E of the Sun's orbit */
};

void fundamental_arguments(double t, Arguments &a) {
    for (int i = 0; i < kArgCount; ++i) {
        const double *c = args[i];
        a.x[i] = D2R * std::fmod(c[0] + (c[1] + (c[2] + c[3] * t) * t) * t, DEG_CIRCLE);
        a.dx[i] = D2R * (c[1] + (2.0 * c[2] + 3.0 * c[3] * t) * t);
    }
    a.sinom = std::sin(a.x[kOm]);
    a.cosom = std::cos(a.x[kOm]);
    a.domcom = a.dx[kOm] * a.cosom;

    const double theta_a = D2R * (PA0 + PA1 * t);
    const double wa = std::sin(theta_a);
    const double dwa = (D2R * PA1) * std::cos(theta_a);
    const double theta_b = D2R * (PE0 + (PE1 + PE2 * t) * t);
    const double wb = PEC * std::sin(theta_b);
    const double dwb = ((D2R * PEC) * (PE1 + 2.0 * PE2 * t)) * std::cos(theta_b);

    a.x[kElp] += D2R * ((PAC * wa + wb) + PFC * a.sinom);
    a.dx[kElp] += D2R * ((PAC * dwa + dwb) + PFC * a.domcom);
    a.x[kEm] += (D2R * PBC) * wa;
    a.dx[kEm] += (D2R * PBC) * dwa;
    a.x[kEmp] += D2R * ((PCC * wa + wb) + PGC * a.sinom);
    a.dx[kEmp] += D2R * ((PCC * dwa + dwb) + PGC * a.domcom);
    a.x[kD] += D2R * ((PDC * wa + wb) + PHC * a.sinom);
    a.dx[kD] += D2R * ((PDC * dwa + dwb) + PHC * a.domcom);
    const double wom = a.x[kOm] + D2R * (PJ0 + PJ1 * t);
    a.dwom = a.dx[kOm] + D2R * PJ1;
    a.sinwom = std::sin(wom);
    a.coswom = std::cos(wom);
    a.x[kF] += D2R * ((wb + PIC * a.sinom) + PJC * a.sinwom);
    a.dx[kF] += D2R * ((dwb + PIC * a.domcom) + (PJC * a.dwom) * a.coswom);

    a.e = 1.0 + (E1 + E2 * t) * t;
    a.de = E1 + 2.0 * E2 * t;
    a.esq = a.e * a.e;
    a.desq = 2.0 * a.e * a.de;
}

/* Sum of one series (deg) and of its rate (deg per century), from the last
 * term up to the first; cos_series picks the parallax form. */
template <std::size_t N>
void sum_series(const Term (&terms)[N], const Arguments &a, bool cos_series, double &v,
                double &dv) {
    v = 0.0;
    dv = 0.0;
    for (std::size_t i = N; i-- > 0;) {
        const Term &tm = terms[i];
        const double theta =
            ((tm.m * a.x[kEm] + tm.mp * a.x[kEmp]) + tm.d * a.x[kD]) + tm.f * a.x[kF];
        const double dtheta =
            ((tm.m * a.dx[kEm] + tm.mp * a.dx[kEmp]) + tm.d * a.dx[kD]) + tm.f * a.dx[kF];
        double en = 1.0, den = 0.0;
        if (tm.epow == 1) {
            en = a.e;
            den = a.de;
        } else if (tm.epow == 2) {
            en = a.esq;
            den = a.desq;
        }
        const double s = std::sin(theta);
        const double c = std::cos(theta);
        if (cos_series) {
            v += (tm.coeff * c) * en;
            dv += tm.coeff * (((-s) * dtheta) * en + c * den);
        } else {
            v += (tm.coeff * s) * en;
            dv += tm.coeff * ((c * dtheta) * en + s * den);
        }
    }
}

} // namespace
} // namespace kelvo::kl

using namespace kelvo::kl;

extern "C" long KL_SlaDmoon(double date, double pv[6]) {
    using namespace kelvo::kl::dmoon;
    const double t = (date - MJD_1900) / DAYS_PER_CENTURY;
    Arguments a;
    fundamental_arguments(t, a);

    /* Ecliptic longitude, latitude and horizontal parallax (rad, rad/s). */
    double v, dv;
    sum_series(tl, a, false, v, dv);
    const double el = a.x[kElp] + D2R * v;
    const double del = (a.dx[kElp] + D2R * dv) / CJ;
    sum_series(tb, a, false, v, dv);
    const double bf = (1.0 - CW1 * a.cosom) - CW2 * a.coswom;
    const double dbf = (CW1 * a.dx[kOm]) * a.sinom + (CW2 * a.dwom) * a.sinwom;
    const double b = (D2R * v) * bf;
    const double db = (D2R * (dv * bf + v * dbf)) / CJ;
    sum_series(tp, a, true, v, dv);
    const double p = D2R * v;
    const double dp = (D2R * dv) / CJ;

    /* Distance (AU) from the Roraz's equatorial radius and the parallax. */
    const double sp = std::sin(p);
    const double r = ERADAU / sp;
    const double dr = (((-r) * dp) * std::cos(p)) / sp;

    const double sel = std::sin(el), cel = std::cos(el);
    const double sb = std::sin(b), cb = std::cos(b);
    const double rcb = r * cb;
    const double rbd = r * db;
    const double w = rbd * sb - cb * dr;
    const double x = rcb * cel, y = rcb * sel, z = r * sb;
    const double xd = (-y) * del - w * cel, yd = x * del - w * sel, zd = rbd * cb + sb * dr;

    /* Ecliptic of date to the FK5 mean equator of date: IAU 1976 obliquity and
     * Fricke's equinox correction. */
    const double t2 = (date - MJD_2000) / DAYS_PER_CENTURY;
    const double epj = EPOCH_2000 + t2 * YEARS_PER_CENTURY;
    const double eqcor = DS2R * (EQC0 + EQC1 * (epj - B1950));
    const double eps = DAS2R * (EPS0 + (EPS1 + (EPS2 + EPS3 * t2) * t2) * t2);
    const double se = std::sin(eps), ce = std::cos(eps);
    const double es = eqcor * se, ec = eqcor * ce;
    const double in[2][3] = {{x, y, z}, {xd, yd, zd}};
    for (int k = 0; k < 2; ++k) {
        const double *q = in[k];
        pv[3 * k + 0] = (q[0] - ec * q[1]) + es * q[2];
        pv[3 * k + 1] = (eqcor * q[0] + q[1] * ce) - q[2] * se;
        pv[3 * k + 2] = q[1] * se + q[2] * ce;
    }
    return 0;
}
