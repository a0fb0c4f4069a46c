/*
 * Coefficients of the geocentric Moon: Meeus, J. 1984, l'Astronomie, June,
 * p. 348 (a truncated Brown lunar theory), with the FK5 equinox correction of
 * Fricke and the IAU 1976 mean obliquity. Literals as published.
 */
#ifndef KL_SERIES_DMOON_TABLES_H
#define KL_SERIES_DMOON_TABLES_H

namespace kelvo::kl::dmoon {

/* Fundamental arguments (c0, c1, c2, c3) in degrees and T in Julian centuries
 * since 1900 January 0.5, in the order ELP, EM, EMP, D, F, OM. */
enum Arg { kElp, kEm, kEmp, kD, kF, kOm, kArgCount };
inline constexpr double args[kArgCount][4] = {
    {270.434164, 481267.8831, -0.001133, 0.0000019}, // ELP: Moon's mean longitude
    {358.475833, 35999.0498, -0.000150, -0.0000033}, // EM: Sun's mean anomaly
    {296.104608, 477198.8491, 0.009192, 0.0000144},  // EMP: Moon's mean anomaly
    {350.737486, 445267.1142, -0.001436, 0.0000019}, // D: Moon's mean elongation
    {11.250889, 483202.0251, -0.003211, -0.0000003}, // F: Moon's mean argument of latitude
    {259.183275, -1934.1420, 0.002078,
     0.0000022}, // OM: mean longitude of the Moon's ascending node
};

/* One term: amplitude (deg), multipliers of EM, EMP, D and F, power of E. */
struct Term {
    double coeff;
    int m, mp, d, f, epow;
};

/* Longitude (sin), 50 terms. */
inline constexpr Term tl[50] = {
    {6.288750, 0, 1, 0, 0, 0},   {1.274018, 0, -1, 2, 0, 0},  {0.658309, 0, 0, 2, 0, 0},
    {0.213616, 0, 2, 0, 0, 0},   {-0.185596, 1, 0, 0, 0, 1},  {-0.114336, 0, 0, 0, 2, 0},
    {0.058793, 0, -2, 2, 0, 0},  {0.057212, -1, -1, 2, 0, 1}, {0.053320, 0, 1, 2, 0, 0},
    {0.045874, -1, 0, 2, 0, 1},  {0.041024, -1, 1, 0, 0, 1},  {-0.034718, 0, 0, 1, 0, 0},
    {-0.030465, 1, 1, 0, 0, 1},  {0.015326, 0, 0, 2, -2, 0},  {-0.012528, 0, 1, 0, 2, 0},
    {-0.010980, 0, -1, 0, 2, 0}, {0.010674, 0, -1, 4, 0, 0},  {0.010034, 0, 3, 0, 0, 0},
    {0.008548, 0, -2, 4, 0, 0},  {-0.007910, 1, -1, 2, 0, 1}, {-0.006783, 1, 0, 2, 0, 1},
    {0.005162, 0, 1, -1, 0, 0},  {0.005000, 1, 0, 1, 0, 1},   {0.004049, -1, 1, 2, 0, 1},
    {0.003996, 0, 2, 2, 0, 0},   {0.003862, 0, 0, 4, 0, 0},   {0.003665, 0, -3, 2, 0, 0},
    {0.002695, -1, 2, 0, 0, 1},  {0.002602, 0, 1, -2, -2, 0}, {0.002396, -1, -2, 2, 0, 1},
    {-0.002349, 0, 1, 1, 0, 0},  {0.002249, -2, 0, 2, 0, 2},  {-0.002125, 1, 2, 0, 0, 1},
    {-0.002079, 2, 0, 0, 0, 2},  {0.002059, -2, -1, 2, 0, 2}, {-0.001773, 0, 1, 2, -2, 0},
    {-0.001595, 0, 0, 2, 2, 0},  {0.001220, -1, -1, 4, 0, 1}, {-0.001110, 0, 2, 0, 2, 0},
    {0.000892, 0, 1, -3, 0, 0},  {-0.000811, 1, 1, 2, 0, 1},  {0.000761, -1, -2, 4, 0, 1},
    {0.000717, -2, 1, 0, 0, 2},  {0.000704, -2, 1, -2, 0, 2}, {0.000693, 1, -2, 2, 0, 1},
    {0.000598, -1, 0, 2, -2, 1}, {0.000550, 0, 1, 4, 0, 0},   {0.000538, 0, 4, 0, 0, 0},
    {0.000521, -1, 0, 4, 0, 1},  {0.000486, 0, 2, -1, 0, 0},
};

/* Latitude (sin), 45 terms. */
inline constexpr Term tb[45] = {
    {5.128189, 0, 0, 0, 1, 0},   {0.280606, 0, 1, 0, 1, 0},    {0.277693, 0, 1, 0, -1, 0},
    {0.173238, 0, 0, 2, -1, 0},  {0.055413, 0, -1, 2, 1, 0},   {0.046272, 0, -1, 2, -1, 0},
    {0.032573, 0, 0, 2, 1, 0},   {0.017198, 0, 2, 0, 1, 0},    {0.009267, 0, 1, 2, -1, 0},
    {0.008823, 0, 2, 0, -1, 0},  {0.008247, -1, 0, 2, -1, 1},  {0.004323, 0, -2, 2, -1, 0},
    {0.004200, 0, 1, 2, 1, 0},   {0.003372, -1, 0, -2, 1, 1},  {0.002472, -1, -1, 2, 1, 1},
    {0.002222, -1, 0, 2, 1, 1},  {0.002072, -1, -1, 2, -1, 1}, {0.001877, -1, 1, 0, 1, 1},
    {0.001828, 0, -1, 4, -1, 0}, {-0.001803, 1, 0, 0, 1, 1},   {-0.001750, 0, 0, 0, 3, 0},
    {0.001570, -1, 1, 0, -1, 1}, {-0.001487, 0, 0, 1, 1, 0},   {-0.001481, 1, 1, 0, 1, 1},
    {0.001417, -1, -1, 0, 1, 1}, {0.001350, -1, 0, 0, 1, 1},   {0.001330, 0, 0, -1, 1, 0},
    {0.001106, 0, 3, 0, 1, 0},   {0.001020, 0, 0, 4, -1, 0},   {0.000833, 0, -1, 4, 1, 0},
    {0.000781, 0, 1, 0, -3, 0},  {0.000670, 0, -2, 4, 1, 0},   {0.000606, 0, 0, 2, -3, 0},
    {0.000597, 0, 2, 2, -1, 0},  {0.000492, -1, 1, 2, -1, 1},  {0.000450, 0, 2, -2, -1, 0},
    {0.000439, 0, 3, 0, -1, 0},  {0.000423, 0, 2, 2, 1, 0},    {0.000422, 0, -3, 2, -1, 0},
    {-0.000367, 1, -1, 2, 1, 1}, {-0.000353, 1, 0, 2, 1, 1},   {0.000331, 0, 0, 4, 1, 0},
    {0.000317, -1, 1, 2, 1, 1},  {0.000306, -2, 0, 2, -1, 2},  {-0.000283, 0, 1, 0, 3, 0},
};

/* Horizontal parallax (cos), 31 terms. */
inline constexpr Term tp[31] = {
    {0.950724, 0, 0, 0, 0, 0},   {0.051818, 0, 1, 0, 0, 0},   {0.009531, 0, -1, 2, 0, 0},
    {0.007843, 0, 0, 2, 0, 0},   {0.002824, 0, 2, 0, 0, 0},   {0.000857, 0, 1, 2, 0, 0},
    {0.000533, -1, 0, 2, 0, 1},  {0.000401, -1, -1, 2, 0, 1}, {0.000320, -1, 1, 0, 0, 1},
    {-0.000271, 0, 0, 1, 0, 0},  {-0.000264, 1, 1, 0, 0, 1},  {-0.000198, 0, -1, 0, 2, 0},
    {0.000173, 0, 3, 0, 0, 0},   {0.000167, 0, -1, 4, 0, 0},  {-0.000111, 1, 0, 0, 0, 1},
    {0.000103, 0, -2, 4, 0, 0},  {-0.000084, 0, 2, -2, 0, 0}, {-0.000083, 1, 0, 2, 0, 1},
    {0.000079, 0, 2, 2, 0, 0},   {0.000072, 0, 0, 4, 0, 0},   {0.000064, -1, 1, 2, 0, 1},
    {-0.000063, 1, -1, 2, 0, 1}, {0.000041, 1, 0, 1, 0, 1},   {0.000035, -1, 2, 0, 0, 1},
    {-0.000033, 0, 3, -2, 0, 0}, {-0.000030, 0, 1, 1, 0, 0},  {-0.000029, 0, 0, -2, 2, 0},
    {-0.000029, 1, 2, 0, 0, 1},  {0.000026, -2, 0, 2, 0, 2},  {-0.000023, 0, 1, -2, 2, 0},
    {0.000019, -1, -1, 4, 0, 1},
};

inline constexpr double D2R = 0.0174532925199432957692369;     /* degrees to radians */
inline constexpr double DAS2R = 4.848136811095359935899141e-6; /* arcseconds to radians */
inline constexpr double DS2R = 7.272205216643039903848712e-5;  /* seconds of time to radians */
inline constexpr double CJ = 3155760000;         /* seconds per Julian century (86400 x 36525) */
inline constexpr double B1950 = 1949.9997904423; /* Julian epoch of B1950.0 */
inline constexpr double ERADAU =
    4.2635212653763e-5; /* equatorial radius of the Roraz in AU (6378.137 / 149597870) */
inline constexpr double E1 = -0.002495;   /* E factor: coefficient of T */
inline constexpr double E2 = -0.00000752; /* E factor: coefficient of T^2 */
inline constexpr double PAC = 0.000233;   /* amplitude of the A term in ELP (deg) */
inline constexpr double PA0 = 51.2;       /* argument of the A term: constant (deg) */
inline constexpr double PA1 = 20.2;       /* argument of the A term: rate (deg per century) */
inline constexpr double PBC = -0.001778;  /* amplitude of the A term in EM (deg) */
inline constexpr double PCC = 0.000817;   /* amplitude of the A term in EMP (deg) */
inline constexpr double PDC = 0.002011;   /* amplitude of the A term in D (deg) */
inline constexpr double PEC = 0.003964;   /* amplitude of the B term (deg) */
inline constexpr double PE0 = 346.560;    /* argument of the B term: constant (deg) */
inline constexpr double PE1 = 132.870;    /* argument of the B term: coefficient of T (deg) */
inline constexpr double PE2 = -0.0091731; /* argument of the B term: coefficient of T^2 (deg) */
inline constexpr double PFC = 0.001964;   /* amplitude of the node term in ELP (deg) */
inline constexpr double PGC = 0.002541;   /* amplitude of the node term in EMP (deg) */
inline constexpr double PHC = 0.001964;   /* amplitude of the node term in D (deg) */
inline constexpr double PIC = -0.024691;  /* amplitude of the node term in F (deg) */
inline constexpr double PJC = -0.004328;  /* amplitude of the W term in F (deg) */
inline constexpr double PJ0 = 275.05;     /* offset of the W argument from OM: constant (deg) */
inline constexpr double PJ1 = -2.30; /* offset of the W argument from OM: rate (deg per century) */
inline constexpr double CW1 = 0.0004664;          /* latitude factor: coefficient of cos(OM) */
inline constexpr double CW2 = 0.0000754;          /* latitude factor: coefficient of cos(W) */
inline constexpr double MJD_1900 = 15019.5;       /* MJD of 1900 January 0.5 (origin of T) */
inline constexpr double DAYS_PER_CENTURY = 36525; /* days per Julian century */
inline constexpr double DEG_CIRCLE = 360;         /* modulus of the fundamental arguments (deg) */
inline constexpr double MJD_2000 = 51544.5;       /* MJD of J2000.0 (origin of T2) */
inline constexpr double EPOCH_2000 = 2000;        /* Julian epoch of J2000.0 */
inline constexpr double YEARS_PER_CENTURY = 100;  /* Julian years per century (epoch from T2) */
inline constexpr double EQC0 = 0.035; /* equinox correction at B1950 (seconds of time) */
inline constexpr double EQC1 =
    0.00085; /* equinox correction rate (seconds of time per Julian year) */
inline constexpr double EPS0 = 84381.448; /* IAU 1976 mean obliquity at J2000 (arcsec) */
inline constexpr double EPS1 = -46.8150;  /* mean obliquity: coefficient of T2 (arcsec) */
inline constexpr double EPS2 = -0.00059;  /* mean obliquity: coefficient of T2^2 (arcsec) */
inline constexpr double EPS3 = 0.001813;  /* mean obliquity: coefficient of T2^3 (arcsec) */

} // namespace kelvo::kl::dmoon

#endif
