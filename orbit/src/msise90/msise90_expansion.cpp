// MSISE-90 G(L) expansions: the variation of each model parameter with
// latitude, local time, season, solar flux, geomagnetic activity, longitude and
// UT, as spherical-harmonic and Fourier series (Hedin 1991, section 2; the NRL
// release's GLOBE6, GLOB6S, G0 and SG0). Coefficient sets are 1-based in the
// model's description, so P(k) below reads element k.
#include "ko_msise90.h"

#include <cmath>
#include <cstdlib>

namespace {

// The model's own angle factors, not exact multiples of pi.
constexpr double kDgtr = 1.74533E-2; // degrees to radians
constexpr double kDr = 1.72142E-2;   // day of year to annual phase
constexpr double kHr = .2618;        // hours to radians
constexpr double kSr = 7.2722E-5;    // seconds to radians

// Element k (1-based) of a coefficient set.
struct Set {
    // Borrowed, not copied, so the array must outlive the Set. No index is checked: KO_globe6_
    // takes 150 elements and KO_glob6s_ 100, which bounds the k each may use.
    const double *p;
    double operator()(int k) const { return p[k - 1]; }
};

// Associated Legendre functions of sin(latitude), no Condon-Shortley sign.
void legendre(ko_msis_work *w, double lat) {
    // l[n][m] holds degree n and order m. The table stays in the work area because KO_glob6s_
    // reads it later without being given a latitude.
    double(*l)[4] = w->plg;
    // c is the sine of latitude and s its cosine, since the functions are written in colatitude.
    // Swapping them would exchange pole and equator.
    const double c = std::sin(lat * kDgtr);
    const double s = std::cos(lat * kDgtr);
    const double c2 = c * c;
    const double c4 = c2 * c2;
    const double s2 = s * s;
    l[1][0] = c;
    l[2][0] = 0.5 * (3. * c2 - 1.);
    l[3][0] = 0.5 * (5. * c * c2 - 3. * c);
    l[4][0] = (35. * c4 - 30. * c2 + 3.) / 8.;
    l[5][0] = (63. * c2 * c2 * c - 70. * c2 * c + 15. * c) / 8.;
    // The higher degrees come from (n-m)P(n) = (2n-1)cP(n-1) - (n+m-1)P(n-2), so the two degrees
    // below must already be filled. At the north pole c = 1 gives (11 - 5) / 6 = 1, as expected
    // for order 0.
    l[6][0] = (11. * c * l[5][0] - 5. * l[4][0]) / 6.;
    l[1][1] = s;
    l[2][1] = 3. * c * s;
    l[3][1] = 1.5 * (5. * c2 - 1.) * s;
    l[4][1] = 2.5 * (7. * c2 * c - 3. * c) * s;
    l[5][1] = 1.875 * (21. * c4 - 14. * c2 + 1.) * s;
    l[6][1] = (11. * c * l[5][1] - 6. * l[4][1]) / 5.;
    l[2][2] = 3. * s2;
    l[3][2] = 15. * s2 * c;
    l[4][2] = 7.5 * (7. * c2 - 1.) * s2;
    l[5][2] = 3. * c * l[4][2] - 2. * l[3][2];
    l[6][2] = (11. * c * l[5][2] - 7. * l[4][2]) / 4.;
    // Order 2 is the only one carried to degree 7, for the P(79) term in longitude_ut.
    l[7][2] = (13. * c * l[6][2] - 8. * l[5][2]) / 5.;
    l[3][3] = 15. * s2 * s;
    l[4][3] = 105. * s2 * s * c;
    l[5][3] = (9. * c * l[4][3] - 7. * l[3][3]) / 2.;
    l[6][3] = (11. * c * l[5][3] - 8. * l[4][3]) / 3.;
}

// Plain repeated multiplication for small whole exponents; n of zero or less gives 1.
double ipow(double x, int n) {
    double r = 1.;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

// Daily-Ap terms T_9 and T_13 (switch 9 = 1).
void daily_ap(ko_msis_work *w, const Set &P, const double ap[7], double tloc, double sec,
              double cd14, double t[15]) {
    const double(*l)[4] = w->plg;
    const double *sw = w->sw;
    const double *swc = w->swc;
    // Activity is measured from a quiet level of 4, so a daily Ap of 4 makes apdf zero and removes
    // both terms.
    w->apd = ap[0] - 4.;
    double p44 = P(44);
    const double p45 = P(45);
    // A negative P(44) would make the exponential grow with activity instead of levelling off.
    // With 1.E-5 the bracket below is close to zero at ordinary Ap, so apdf stays near apd.
    if (p44 < 0.) p44 = 1.E-5;
    // The response has slope 1 near the quiet level and tends to slope P(45) at high activity. It
    // is kept in w because KO_glob6s_ reuses it for its own T_9.
    w->apdf = w->apd + (p45 - 1.) * (w->apd + (std::exp(-p44 * w->apd) - 1.) / p44);
    if (sw[8] != 0.)
        t[9] = w->apdf * (P(33) + P(46) * l[2][0] + P(35) * l[4][0] +
                          (P(101) * l[1][0] + P(102) * l[3][0] + P(103) * l[5][0]) * cd14 * swc[4] +
                          (P(122) * l[1][1] + P(123) * l[3][1] + P(124) * l[5][1]) * swc[6] *
                              std::cos(kHr * (tloc - P(125))));
    // Switch 10 gates everything that depends on longitude or UT, and a longitude of -1000 or
    // below means that none is given. T_13 then keeps the zero set by the caller.
    if (sw[9] == 0. || w->xlong <= -1000. || sw[12] == 0.) return;
    t[13] = w->apdf * swc[10] * (1. + P(121) * l[1][0]) *
                ((P(61) * l[2][1] + P(62) * l[4][1] + P(63) * l[6][1]) *
                 std::cos(kDgtr * (w->xlong - P(64)))) +
            w->apdf * swc[10] * swc[4] * (P(116) * l[1][1] + P(117) * l[3][1] + P(118) * l[5][1]) *
                cd14 * std::cos(kDgtr * (w->xlong - P(119))) +
            w->apdf * swc[11] * (P(84) * l[1][0] + P(85) * l[3][0] + P(86) * l[5][0]) *
                std::cos(kSr * (sec - P(76)));
}

// 3-hour Ap terms T_9 and T_13 (switch 9 = -1).
void history_ap(ko_msis_work *w, const Set &P, const double ap[7], double lat, double tloc,
                double sec, double cd14, double t[15]) {
    const double(*l)[4] = w->plg;
    const double *sw = w->sw;
    const double *swc = w->swc;
    // A zero P(52) marks a set with no 3-hour terms: T_9 and T_13 stay zero, and w->apt keeps what
    // an earlier call left there.
    if (P(52) == 0.) return;
    double p25 = P(25);
    // KO_Magnetic_G divides by this value, so it is held away from zero; negative values are
    // raised to the floor as well.
    if (p25 < 1.E-4) p25 = 1.E-4;
    // Decay of the activity's influence over one 3-hour step of 10800 s, with a rate that depends
    // on latitude. At 45 degrees the divisor is 1, so a P(52) of 1.E-5 gives exp(-.108), about
    // .898.
    double exp1 = std::exp(-10800. * std::fabs(P(52)) / (1. + P(139) * (45. - std::fabs(lat))));
    // KO_Magnetic_SG0 divides by 1 - ex, so the factor must stay below 1.
    if (exp1 > .99999) exp1 = .99999;
    double exp2 = std::exp(-10800. * std::fabs(P(54)));
    if (exp2 > .99999) exp2 = .99999;
    w->apt[0] = KO_Magnetic_SG0(exp1, ap, p25, P(26));
    // This second average uses the decay rate P(54), without latitude dependence. It is not used
    // in this function but serves T_9 of KO_glob6s_.
    w->apt[2] = KO_Magnetic_SG0(exp2, ap, p25, P(26));
    if (sw[8] != 0.)
        t[9] =
            w->apt[0] * (P(51) + P(97) * l[2][0] + P(55) * l[4][0] +
                         (P(126) * l[1][0] + P(127) * l[3][0] + P(128) * l[5][0]) * cd14 * swc[4] +
                         (P(129) * l[1][1] + P(130) * l[3][1] + P(131) * l[5][1]) * swc[6] *
                             std::cos(kHr * (tloc - P(132))));
    if (sw[9] == 0. || w->xlong <= -1000. || sw[12] == 0.) return;
    t[13] = w->apt[0] * swc[10] * (1. + P(133) * l[1][0]) *
                ((P(53) * l[2][1] + P(99) * l[4][1] + P(68) * l[6][1]) *
                 std::cos(kDgtr * (w->xlong - P(98)))) +
            w->apt[0] * swc[10] * swc[4] *
                (P(134) * l[1][1] + P(135) * l[3][1] + P(136) * l[5][1]) * cd14 *
                std::cos(kDgtr * (w->xlong - P(137))) +
            w->apt[0] * swc[11] * (P(56) * l[1][0] + P(57) * l[3][0] + P(58) * l[5][0]) *
                std::cos(kSr * (sec - P(59)));
}

// Diurnal, semidiurnal and terdiurnal tides T_7, T_8, T_14 of the thermosphere.
void tides(const ko_msis_work *w, const Set &P, double f2, double cd14, double t[15]) {
    // The local-time sines and cosines must already be in w; KO_globe6_ sets them whenever one of
    // these three tides is switched on. f2 scales the amplitudes with solar flux, and swc[4] gates
    // their annual modulation.
    const double(*l)[4] = w->plg;
    const double *sw = w->sw;
    const double *swc = w->swc;
    if (sw[6] != 0.) {
        const double t71 = P(12) * l[2][1] * cd14 * swc[4];
        const double t72 = P(13) * l[2][1] * cd14 * swc[4];
        t[7] = f2 * ((P(4) * l[1][1] + P(5) * l[3][1] + P(28) * l[5][1] + t71) * w->ctloc +
                     (P(7) * l[1][1] + P(8) * l[3][1] + P(29) * l[5][1] + t72) * w->stloc);
    }
    if (sw[7] != 0.) {
        const double t81 = (P(24) * l[3][2] + P(36) * l[5][2]) * cd14 * swc[4];
        const double t82 = (P(34) * l[3][2] + P(37) * l[5][2]) * cd14 * swc[4];
        t[8] = f2 * ((P(6) * l[2][2] + P(42) * l[4][2] + t81) * w->c2tloc +
                     (P(9) * l[2][2] + P(43) * l[4][2] + t82) * w->s2tloc);
    }
    // Here the sine takes the first coefficients and the cosine the second, the reverse of T_7 and
    // T_8.
    if (sw[13] != 0.)
        t[14] =
            f2 *
            ((P(40) * l[3][3] + (P(94) * l[4][3] + P(47) * l[6][3]) * cd14 * swc[4]) * w->s3tloc +
             (P(41) * l[3][3] + (P(95) * l[4][3] + P(49) * l[6][3]) * cd14 * swc[4]) * w->c3tloc);
}

// Longitudinal T_11 and UT T_12 terms of the thermosphere.
void longitude_ut(const ko_msis_work *w, const Set &P, double sec, double cd14, double t[15]) {
    const double(*l)[4] = w->plg;
    const double *sw = w->sw;
    const double *swc = w->swc;
    const double dfa = w->dfa;
    // The caller has already checked switch 10 and the longitude, so only the term's own switch is
    // tested here.
    if (sw[10] != 0.)
        t[11] = (1. + P(81) * dfa * swc[0]) *
                ((P(65) * l[2][1] + P(66) * l[4][1] + P(67) * l[6][1] + P(104) * l[1][1] +
                  P(105) * l[3][1] + P(106) * l[5][1] +
                  swc[4] * (P(110) * l[1][1] + P(111) * l[3][1] + P(112) * l[5][1]) * cd14) *
                     w->clong +
                 (P(91) * l[2][1] + P(92) * l[4][1] + P(93) * l[6][1] + P(107) * l[1][1] +
                  P(108) * l[3][1] + P(109) * l[5][1] +
                  swc[4] * (P(113) * l[1][1] + P(114) * l[3][1] + P(115) * l[5][1]) * cd14) *
                     w->slong);
    // The last part mixes UT with twice the longitude, so it also needs the longitude cross switch
    // swc[10]; the first part depends on UT alone.
    if (sw[11] != 0.)
        t[12] = (1. + P(96) * l[1][0]) * (1. + P(82) * dfa * swc[0]) *
                    (1. + P(120) * l[1][0] * swc[4] * cd14) *
                    ((P(69) * l[1][0] + P(70) * l[3][0] + P(71) * l[5][0]) *
                     std::cos(kSr * (sec - P(72)))) +
                swc[10] * (P(77) * l[3][2] + P(78) * l[5][2] + P(79) * l[7][2]) *
                    std::cos(kSr * (sec - P(80)) + 2. * kDgtr * w->xlong) *
                    (1. + P(138) * dfa * swc[0]);
}

} // namespace

extern "C" {

// sw drives the main terms and swc the cross terms. An input of 1 turns both on, 0 both off, and 2
// gives sw = 0 with swc = 1, keeping only cross terms. An input of -1 gives sw = -1 and swc = 1,
// which in switch 9 selects the 3-hour Ap. It must run before any expansion.
void KO_tselec_(ko_msis_work *w, const double sv[25]) {
    for (int i = 0; i < 25; ++i) {
        w->sw[i] = std::fmod(sv[i], 2.);
        const double a = std::fabs(sv[i]);
        w->swc[i] = (a == 1. || a == 2.) ? 1. : 0.;
    }
}

// A constant with no state behind it; KO_gtd6_ ignores the result.
long KO_vtst_(void) {
    return 1;
}

// The same saturating form as apdf, for a single Ap value; p25 must not be zero. With a = 104, p25
// = .01 and p26 = .5 it gives 100 - .5 * (100 - 63.2), about 81.6.
double KO_Magnetic_G(double a, double p25, double p26) {
    return a - 4. +
           (p26 - 1.) * (a - 4. + (std::exp(-std::fabs(p25) * (a - 4.)) - 1.) / std::fabs(p25));
}

// Weighted mean of the Ap history, each 3-hour step back counting ex times the one before. The
// daily value ap[0] is not used, and ex must be below 1.
double KO_Magnetic_SG0(double ex, const double ap[7], double p25, double p26) {
    const double sumex = 1. + (1. - ipow(ex, 19)) / (1. - ex) * std::pow(ex, .5);
    return (KO_Magnetic_G(ap[1], p25, p26) +
            (KO_Magnetic_G(ap[2], p25, p26) * ex + KO_Magnetic_G(ap[3], p25, p26) * ex * ex +
             KO_Magnetic_G(ap[4], p25, p26) * ipow(ex, 3) +
             (KO_Magnetic_G(ap[5], p25, p26) * ipow(ex, 4) +
              KO_Magnetic_G(ap[6], p25, p26) * ipow(ex, 12)) *
                 (1. - ipow(ex, 8)) / (1. - ex))) /
           sumex;
}

// Sums the thermospheric series for one coefficient set. It also leaves the Legendre table, day,
// longitude, flux departure, local-time factors and Ap terms in w, so it has to run before
// KO_glob6s_ for the same place and time.
double KO_globe6_(ko_msis_work *w, double yrd, double sec, double lat, double lon, double tloc,
                  double f107a, double f107, const double ap[7], const double p[150]) {
    const Set P{p};
    const double *sw = w->sw;
    const double *swc = w->swc;
    double t[15] = {0.}; // T_1..T_14 at [1..14]
    // A zero switch leaves sw9 as it was; KO_gtd6_ starts it at 1, so the daily branch is then
    // taken.
    if (sw[8] > 0.)
        w->sw9 = 1.;
    else if (sw[8] < 0.)
        w->sw9 = -1.;
    w->xlong = lon;
    // The date packs the year above three digits of day: 95172 gives year 95 and day 172.
    const double iyr = std::trunc(yrd / 1000.);
    w->day = yrd - iyr * 1000.;
    legendre(w, lat);
    if (sw[6] != 0. || sw[7] != 0. || sw[13] != 0.) {
        w->stloc = std::sin(kHr * tloc);
        w->ctloc = std::cos(kHr * tloc);
        w->s2tloc = std::sin(2. * kHr * tloc);
        w->c2tloc = std::cos(2. * kHr * tloc);
        w->s3tloc = std::sin(3. * kHr * tloc);
        w->c3tloc = std::cos(3. * kHr * tloc);
    }
    w->clong = std::cos(kDgtr * lon);
    w->slong = std::sin(kDgtr * lon);
    const double day = w->day;
    const double cd14 = std::cos(kDr * (day - P(14)));
    // The factor 2 makes this and cd39 semiannual, peaking twice a year, while cd14 and cd32 peak
    // once, on the day given by their coefficient.
    const double cd18 = std::cos(2. * kDr * (day - P(18)));
    const double cd32 = std::cos(kDr * (day - P(32)));
    const double cd39 = std::cos(2. * kDr * (day - P(39)));
    const double(*l)[4] = w->plg;

    // Solar activity, zonal means, seasonal and asymmetric annual terms.
    w->df = f107 - f107a;
    // Flux is measured from 150: with f107 and f107a both 150, T_1 is zero and f1 and f2 are 1.
    // KO_glob6s_ reads dfa from w.
    w->dfa = f107a - 150.;
    const double df = w->df;
    const double dfa = w->dfa;
    const double f1 = 1. + (P(48) * dfa + P(20) * df + P(21) * df * df) * swc[0];
    const double f2 = 1. + (P(50) * dfa + P(20) * df + P(21) * df * df) * swc[0];
    t[1] = P(20) * df + P(21) * df * df + P(22) * dfa + P(30) * (dfa * dfa);
    t[2] = (P(2) * l[2][0] + P(3) * l[4][0] + P(23) * l[6][0]) + P(15) * l[2][0] * dfa * swc[0] +
           P(27) * l[1][0];
    t[3] = P(19) * cd32;
    t[4] = (P(16) + P(17) * l[2][0]) * cd18;
    t[5] = f1 * (P(10) * l[1][0] + P(11) * l[3][0]) * cd14;
    t[6] = P(38) * l[1][0] * cd39;
    tides(w, P, f2, cd14, t);
    if (w->sw9 != -1.)
        daily_ap(w, P, ap, tloc, sec, cd14, t);
    else
        history_ap(w, P, ap, lat, tloc, sec, cd14, t);
    if (sw[9] != 0. && lon > -1000.) longitude_ut(w, P, sec, cd14, t);
    double g = P(31);
    // The absolute value lets a switch of -1 choose the 3-hour Ap without reversing the sign of
    // T_9. T_10 is not assigned, as switch 10 acts only as a gate.
    for (int i = 1; i <= 14; ++i)
        g = g + std::fabs(sw[i - 1]) * t[i];
    return g;
}

// The shorter series for the profile nodes below the thermosphere's upper part. It takes place and
// time from w, and its numbering is its own: P(31) is a semiannual coefficient here but the
// constant term in KO_globe6_.
double KO_glob6s_(const ko_msis_work *w, const double p[100]) {
    const Set P{p};
    const double *sw = w->sw;
    const double *swc = w->swc;
    const double(*l)[4] = w->plg;
    const double day = w->day;
    double t[15] = {0.};
    const double cd32 = std::cos(kDr * (day - P(32)));
    const double cd18 = std::cos(2. * kDr * (day - P(18)));
    const double cd14 = std::cos(kDr * (day - P(14)));
    const double cd39 = std::cos(2. * kDr * (day - P(39)));
    t[1] = P(22) * w->dfa;
    t[2] = P(2) * l[2][0] + P(3) * l[4][0] + P(23) * l[6][0] + P(27) * l[1][0] + P(28) * l[3][0] +
           P(29) * l[5][0];
    t[3] = (P(19) + P(48) * l[2][0] + P(30) * l[4][0]) * cd32;
    t[4] = (P(16) + P(17) * l[2][0] + P(31) * l[4][0]) * cd18;
    t[5] = (P(10) * l[1][0] + P(11) * l[3][0] + P(36) * l[5][0]) * cd14;
    t[6] = P(38) * l[1][0] * cd39;
    if (sw[6] != 0.) {
        const double t71 = P(12) * l[2][1] * cd14 * swc[4];
        const double t72 = P(13) * l[2][1] * cd14 * swc[4];
        t[7] = (P(4) * l[1][1] + P(5) * l[3][1] + t71) * w->ctloc +
               (P(7) * l[1][1] + P(8) * l[3][1] + t72) * w->stloc;
    }
    if (sw[7] != 0.) {
        const double t81 = (P(24) * l[3][2] + P(47) * l[5][2]) * cd14 * swc[4];
        const double t82 = (P(34) * l[3][2] + P(49) * l[5][2]) * cd14 * swc[4];
        t[8] = (P(6) * l[2][2] + P(42) * l[4][2] + t81) * w->c2tloc +
               (P(9) * l[2][2] + P(43) * l[4][2] + t82) * w->s2tloc;
    }
    if (sw[13] != 0.) t[14] = P(40) * l[3][3] * w->s3tloc + P(41) * l[3][3] * w->c3tloc;
    // apdf and apt belong to the coefficient set of the latest KO_globe6_ call, so reordering
    // those calls can change this term.
    if (sw[8] == 1.)
        t[9] = w->apdf * (P(33) + P(46) * l[2][0] * swc[1]);
    else if (sw[8] == -1.)
        t[9] = P(51) * w->apt[2] + P(97) * l[2][0] * w->apt[2] * swc[1];
    // Unlike its counterpart in longitude_ut, this term is modulated by annual and semiannual
    // waves, each under its own cross switch, and not by solar flux.
    if (sw[9] != 0. && sw[10] != 0. && w->xlong > -1000.)
        t[11] = (1. +
                 l[1][0] * (P(81) * swc[4] * std::cos(kDr * (day - P(82))) +
                            P(86) * swc[5] * std::cos(2. * kDr * (day - P(87)))) +
                 P(84) * swc[2] * std::cos(kDr * (day - P(85))) +
                 P(88) * swc[3] * std::cos(2. * kDr * (day - P(89)))) *
                ((P(65) * l[2][1] + P(66) * l[4][1] + P(67) * l[6][1] + P(75) * l[1][1] +
                  P(76) * l[3][1] + P(77) * l[5][1]) *
                     w->clong +
                 (P(91) * l[2][1] + P(92) * l[4][1] + P(93) * l[6][1] + P(78) * l[1][1] +
                  P(79) * l[3][1] + P(80) * l[5][1]) *
                     w->slong);
    // The sum starts from zero, with no constant term; T_10, T_12 and T_13 contribute nothing
    // here.
    double g = 0.;
    for (int i = 1; i <= 14; ++i)
        g = g + std::fabs(sw[i - 1]) * t[i];
    return g;
}

} // extern "C"
