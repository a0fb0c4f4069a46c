/*
 * IAU 1976 precession: Lieske, J.H. et al. 1977, A&A 58, 1, in the two-epoch
 * form of Lieske 1979, A&A 73, 282, eqs. (6)-(7). Coefficients in arcseconds,
 * T0 and T in Julian centuries. Literals as published.
 */
#ifndef KL_SERIES_PREC_TABLES_H
#define KL_SERIES_PREC_TABLES_H

namespace kelvo::kl::prec {

inline constexpr double AS2R = 0.484813681109535994e-5; /* arcseconds to radians */
inline constexpr double EPOCH_2000 = 2000;              /* Julian epoch of J2000.0 (origin of T0) */
inline constexpr double YEARS_PER_CENTURY = 100;        /* Julian years per century */
inline constexpr double W0 = 2306.2181;      /* common zeta/z rate: constant (arcsec per century) */
inline constexpr double W1 = 1.39656;        /* common zeta/z rate: coefficient of T0 */
inline constexpr double W2 = -0.000139;      /* common zeta/z rate: coefficient of T0^2 */
inline constexpr double ZETA1 = 0.30188;     /* zeta: coefficient of T^2 */
inline constexpr double ZETA1T0 = -0.000344; /* zeta: coefficient of T0 T^2 */
inline constexpr double ZETA2 = 0.017998;    /* zeta: coefficient of T^3 */
inline constexpr double Z1 = 1.09468;        /* z: coefficient of T^2 */
inline constexpr double Z1T0 = 0.000066;     /* z: coefficient of T0 T^2 */
inline constexpr double Z2 = 0.018203;       /* z: coefficient of T^3 */
inline constexpr double TH0 = 2004.3109;     /* theta rate: constant (arcsec per century) */
inline constexpr double TH0T0 = -0.85330;    /* theta rate: coefficient of T0 */
inline constexpr double TH0T02 = -0.000217;  /* theta rate: coefficient of T0^2 */
inline constexpr double TH1 = -0.42665;      /* theta: coefficient of T^2 */
inline constexpr double TH1T0 = -0.000217;   /* theta: coefficient of T0 T^2 */
inline constexpr double TH2 = -0.041833;     /* theta: coefficient of T^3 */

} // namespace kelvo::kl::prec

#endif
