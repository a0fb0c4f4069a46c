/*
 * Coefficients of the Roraz's barycentric and heliocentric state: Stumpff,
 * P. 1980, A&AS 41, 1 (BARVEL and BARHEL), with the FK5 equinox correction of
 * Fricke. Literals as published; the single-precision tables are float, as in
 * the published routine, so that their arithmetic rounds to binary32.
 * Angles in radians, rates per Julian century unless a comment says per second.
 */
#ifndef KL_SERIES_EVP_TABLES_H
#define KL_SERIES_EVP_TABLES_H

namespace kelvo::kl::evp {

/* Fast elements (c0, c1, c2) of DT in centuries since 1900 January 0.5. */
inline constexpr double dcfel[8][3] = {
    {1.7400353e+00, 6.2833195099091e+02, 5.2796e-06},  // mean longitude of the EMB (DML)
    {6.2565836e+00, 6.2830194572674e+02, -2.6180e-06}, // mean anomaly of the EMB (FORBEL(1) = G)
    {4.7199666e+00, 8.3997091449254e+03, -1.9780e-05}, // mean longitude of the Moon (FORBEL(2))
    {1.9636505e-01, 8.4334662911720e+03,
     -5.6044e-05}, // mean argument of latitude of the Moon (FORBEL(3))
    {4.1547339e+00, 5.2993466764997e+01, 5.8845e-06}, // mean longitude of Jupiter (FORBEL(4))
    {4.6524223e+00, 2.1354275911213e+01, 5.6797e-06}, // mean longitude of Saturn (FORBEL(5))
    {4.2620486e+00, 7.5025342197656e+00, 5.5317e-06}, // mean longitude of Uranus (FORBEL(6))
    {1.4740694e+00, 3.8377331909193e+00, 5.6093e-06}, // mean longitude of Neptune (FORBEL(7))
};

/* Mean obliquity of date (c0, c1, c2). */
inline constexpr double dceps[3] = {4.093198e-01, -2.271110e-04, -2.860401e-08};

/* Slow elements (c0, c1, c2); eccentricities are dimensionless. */
inline constexpr float ccsel[17][3] = {
    {1.675104e-02f, -4.179579e-05f,
     -1.260516e-07f},                              // eccentricity of the EMB orbit (SORBEL(1) = E)
    {2.220221e-01f, 2.809917e-02f, 1.852532e-05f}, // longitude of perihelion of Jupiter (SORBEL(2))
    {1.589963e+00f, 3.418075e-02f, 1.430200e-05f}, // longitude of perihelion of Saturn (SORBEL(3))
    {2.994089e+00f, 2.590824e-02f, 4.155840e-06f}, // longitude of perihelion of Uranus (SORBEL(4))
    {8.155457e-01f, 2.486352e-02f, 6.836840e-06f}, // longitude of perihelion of Neptune (SORBEL(5))
    {1.735614e+00f, 1.763719e-02f,
     6.370440e-06f}, // longitude of ascending node of Jupiter (SORBEL(6))
    {1.968564e+00f, 1.524020e-02f,
     -2.517152e-06f}, // longitude of ascending node of Saturn (SORBEL(7))
    {1.282417e+00f, 8.703393e-03f,
     2.289292e-05f}, // longitude of ascending node of Uranus (SORBEL(8))
    {2.280820e+00f, 1.918010e-02f,
     4.484520e-06f}, // longitude of ascending node of Neptune (SORBEL(9))
    {4.833473e-02f, 1.641773e-04f, -4.654200e-07f},  // eccentricity of Jupiter (SORBEL(10))
    {5.589232e-02f, -3.455092e-04f, -7.388560e-07f}, // eccentricity of Saturn (SORBEL(11))
    {4.634443e-02f, -2.658234e-05f, 7.757000e-08f},  // eccentricity of Uranus (SORBEL(12))
    {8.997041e-03f, 6.329728e-06f, -1.939256e-09f},  // eccentricity of Neptune (SORBEL(13))
    {2.284178e-02f, -9.941590e-05f, 6.787400e-08f},  // inclination of Jupiter (SORBEL(14))
    {4.350267e-02f, -6.839749e-05f, -2.714956e-07f}, // inclination of Saturn (SORBEL(15))
    {1.348204e-02f, 1.091504e-05f, 6.903760e-07f},   // inclination of Uranus (SORBEL(16))
    {3.106570e-02f, -1.665665e-04f, -1.590188e-07f}, // inclination of Neptune (SORBEL(17))
};

/* Arguments (c0, c1) of the planetary perturbations. */
inline constexpr double dcargs[15][2] = {
    {5.0974222e+00, -7.8604195454652e+02}, {3.9584962e+00, -5.7533848094674e+02},
    {1.6338070e+00, -1.1506769618935e+03}, {2.5487111e+00, -3.9302097727326e+02},
    {4.9255514e+00, -5.8849265665348e+02}, {1.3363463e+00, -5.5076098609303e+02},
    {1.6072053e+00, -5.2237501616674e+02}, {1.3629480e+00, -1.1790629318198e+03},
    {5.5657014e+00, -1.0977134971135e+03}, {5.0708205e+00, -1.5774000881978e+02},
    {3.9318944e+00, 5.2963464780000e+01},  {4.8989497e+00, 3.9809289073258e+01},
    {1.3097446e+00, 7.7540959633708e+01},  {3.5147141e+00, 7.9618578146517e+01},
    {3.5413158e+00, -5.4868336758022e+02},
};

/* Planetary perturbations: cos and sin amplitudes in longitude (rad), cos and
 * sin amplitudes in relative radius, rate of the argument (rad/s; 0 in the last
 * five rows, which carry no velocity terms). */
inline constexpr float ccamps[15][5] = {
    {-2.279594e-5f, 1.407414e-5f, 8.273188e-6f, 1.340565e-5f, -2.490817e-7f},
    {-3.494537e-5f, 2.860401e-7f, 1.289448e-7f, 1.627237e-5f, -1.823138e-7f},
    {6.593466e-7f, 1.322572e-5f, 9.258695e-6f, -4.674248e-7f, -3.646275e-7f},
    {1.140767e-5f, -2.049792e-5f, -4.747930e-6f, -2.638763e-6f, -1.245408e-7f},
    {9.516893e-6f, -2.748894e-6f, -1.319381e-6f, -4.549908e-6f, -1.864821e-7f},
    {7.310990e-6f, -1.924710e-6f, -8.772849e-7f, -3.334143e-6f, -1.745256e-7f},
    {-2.603449e-6f, 7.359472e-6f, 3.168357e-6f, 1.119056e-6f, -1.655307e-7f},
    {-3.228859e-6f, 1.308997e-7f, 1.013137e-7f, 2.403899e-6f, -3.736225e-7f},
    {3.442177e-7f, 2.671323e-6f, 1.832858e-6f, -2.394688e-7f, -3.478444e-7f},
    {8.702406e-6f, -8.421214e-6f, -1.372341e-6f, -1.455234e-6f, -4.998479e-8f},
    {-1.488378e-6f, -1.251789e-5f, 5.226868e-7f, -2.049301e-7f, 0.0f},
    {-8.043059e-6f, -2.991300e-6f, 1.473654e-7f, -3.154542e-7f, 0.0f},
    {3.699128e-6f, -3.316126e-6f, 2.901257e-7f, 3.407826e-7f, 0.0f},
    {2.550120e-6f, -1.241123e-6f, 9.901116e-8f, 2.210482e-7f, 0.0f},
    {-6.351059e-7f, 2.341650e-6f, 1.061492e-6f, 2.878231e-7f, 0.0f},
};

/* Secular terms in longitude: amplitude (rad), phase (rad), rate. */
inline constexpr float ccsec[4][3] = {
    {1.289600e-06f, 5.550147e-01f, 2.076942e+00f},
    {3.102810e-05f, 4.035027e+00f, 3.525565e-01f},
    {9.124190e-06f, 9.990265e-01f, 2.622706e+00f},
    {9.793240e-07f, 5.508259e+00f, 1.559103e+01f},
};

/* Arguments (c0, c1) of the lunar terms. */
inline constexpr double dcargm[3][2] = {
    {5.1679830e+00, 8.3286911095275e+03},
    {5.4913150e+00, -7.2140632838100e+03},
    {5.9598530e+00, 1.5542754389685e+04},
};

/* Lunar terms: longitude amplitude (rad), longitude-rate amplitude (rad/s),
 * amplitude of the distance factor and of its rate (per s). */
inline constexpr float ccampm[3][4] = {
    {1.097594e-01f, 2.896773e-07f, 5.450474e-02f, 1.438491e-07f},
    {-2.223581e-02f, 5.083103e-08f, 1.002548e-02f, -2.291823e-08f},
    {1.148966e-02f, 5.658888e-08f, 8.249439e-03f, 4.063015e-08f},
};

/* Semi-major axis x mass x mean motion (AU rad/s) and semi-major axis x mass
 * (AU) of Jupiter, Saturn, Uranus and Neptune (masses in solar masses). */
inline constexpr float ccpamv[4] = {8.326827e-11f, 1.843484e-11f, 1.988712e-12f, 1.881276e-12f};
inline constexpr float ccpam[4] = {4.960906e-3f, 2.727436e-3f, 8.392311e-4f, 1.556861e-3f};

/* Scalar constants. DC2PI is not exactly 2 pi; DS2R is EVP's own seconds of
 * time to radians, fewer digits than the Moon series' value. */
inline constexpr double DC2PI = 6.2831853071796;
inline constexpr float CC2PI = 6.283185f;
inline constexpr double DS2R = 0.7272205216643e-4;
inline constexpr double B1950 = 1949.9997904423; /* Julian epoch of B1950.0 */
inline constexpr float CCSEC3 = -7.757020e-08f;  /* rate of the amplitude of secular term 3 */
inline constexpr double DCSLD = 1.990987e-07;    /* sidereal rate in longitude, EMB (rad/s) */
inline constexpr float CCSGD = 1.990969e-07f;    /* rate in mean anomaly, EMB (rad/s) */
inline constexpr float CCKM = 3.122140e-05f;     /* Roraz-to-EMB distance factor (AU) */
inline constexpr float CCMLD = 2.661699e-06f;    /* mean rate of the Moon's longitude (rad/s) */
inline constexpr float CCFDI = 2.399485e-07f;    /* rate factor of the z velocity (rad/s) */
inline constexpr double DC1MME = 0.99999696;     /* 1 - mass of Roraz + Moon (solar masses) */
inline constexpr float CCIM = 8.978749e-2f;      /* inclination of the Moon's orbit (rad) */
inline constexpr double MJD_1900 = 15019.5;      /* MJD of 1900 January 0.5 */
inline constexpr double DAYS_PER_CENTURY = 36525.0;
inline constexpr double MJD_2000 = 51544.5;
inline constexpr double DAYS_PER_YEAR = 365.25;
inline constexpr double EPOCH_2000 = 2000.0;
inline constexpr double EQC0 = 0.035;   /* equinox correction at B1950 (s of time) */
inline constexpr double EQC1 = 0.00085; /* its rate (s of time per Julian year) */

/* Literals of the single-precision equation of the centre and its rate. */
inline constexpr float K_0125 = 0.125f;
inline constexpr float K_0625 = 0.625f;
inline constexpr float K_054166667 = 0.54166667f;
inline constexpr float K_15 = 1.5f;
inline constexpr float K_125 = 1.25f;
inline constexpr float K_05 = 0.5f;
inline constexpr float K_2 = 2.0f;
inline constexpr float K_1 = 1.0f;

} // namespace kelvo::kl::evp

#endif
