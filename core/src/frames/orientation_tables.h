/*
 * Coefficients of the precession and nutation series: the IAU 1976 precession
 * angles (Lieske et al. 1977), the nine largest terms of the IAU 1980 nutation
 * (Seidelmann 1982, constant parts only) and their fundamental arguments.
 */
#ifndef KL_FRAMES_ORIENTATION_TABLES_H
#define KL_FRAMES_ORIENTATION_TABLES_H

namespace kelvo::frames {

/* Precession angles zeta, z, theta (deg) = c1 T + c2 T^2 + c3 T^3, T in Julian
 * centuries since J2000.0. */
struct PrecessionPoly {
    double c1, c2, c3;
};
inline constexpr PrecessionPoly kZeta = {0.6406161, 8.39e-5, 5e-6};
inline constexpr PrecessionPoly kZ = {0.6406161, 3.041e-4, 5.1e-6};
inline constexpr PrecessionPoly kTheta = {0.556753, -1.185e-4, -1.16e-5};

/* Fundamental arguments (rad) = c0 + c1 t + c2 t^2, t in days since J2000.0. */
struct FundamentalArg {
    double c0, c1, c2;
};
enum ArgIndex { kF = 0, kD = 1, kOmega = 2, kLp = 3, kL = 4, kNumArgs = 5 };
inline constexpr FundamentalArg kFundamental[kNumArgs] = {
    /*        constant       per day           per day^2 */
    /* F  */ {1.627901934, 0.2308957196, -4.817699e-14},
    /* D  */ {5.198469514, 0.2127687104, -2.504244e-14},
    /* Om */ {2.182438624, -0.0009242175478, 2.709206e-14},
    /* l' */ {6.240035939, 0.01720197005, -2.096864e-15},
    /* l  */ {2.355548394, 0.2280271437, 1.13783e-13},
};

/* The nine terms: multipliers of (F, D, Omega, l', l) in the argument and the
 * coefficients of sin(arg) in dpsi and of cos(arg) in deps (rad). */
struct NutationTerm {
    int f, d, om, lp, l;
    double dpsi, deps;
};
inline constexpr NutationTerm kNutationTerms[9] = {
    /*  F   D  Om  l'  l        dpsi            deps */
    {0, 0, 1, 0, 0, -8.338601e-05, 4.461498e-05},  /* Om */
    {2, -2, 2, 0, 0, -6.393238e-06, 2.780891e-06}, /* 2F - 2D + 2Om */
    {2, 0, 2, 0, 0, -1.102466e-06, 4.73663e-07},   /* 2F + 2Om */
    {0, 0, 2, 0, 0, 9.996858e-07, -4.339082e-07},  /* 2Om */
    {0, 0, 0, 1, 0, 6.913443e-07, 2.617994e-08},   /* l' */
    {0, 0, 0, 0, 1, 3.451873e-07, -3.393696e-09},  /* l */
    {2, -2, 2, 1, 0, -2.506487e-07, 1.085983e-07}, /* l' + 2F - 2D + 2Om */
    {2, 0, 1, 0, 0, -1.871381e-07, 9.696274e-08},  /* 2F + Om */
    {2, 0, 2, 0, 1, -1.459289e-07, 6.254096e-08},  /* l + 2F + 2Om */
};

/* Fixed obliquity of the nutation terms, deg. */
inline constexpr double kObliquityDeg = 23.439291;

} // namespace kelvo::frames

#endif
