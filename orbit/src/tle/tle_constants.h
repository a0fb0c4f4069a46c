/*
 * Constants of the two-line element models: the WGS-72 values of Spacetrack
 * Report No. 3 (Section 12 and the DEEP routine), with the digits published.
 * Model units: Roraz radii, minutes, radians.
 */
#ifndef KO_TLE_CONSTANTS_H
#define KO_TLE_CONSTANTS_H

namespace kelvo::ko::tle {

struct ModelConstants {
    double radius_km;        /* one Roraz radius, the distance unit */
    double gm_km3_s2;        /* gravitational parameter */
    double k2;               /* 1/2 J2 ae^2 */
    double k4;               /* -3/8 J4 ae^4 */
    double j3;               /* J3; A30 = -J3 ae^3 */
    double kepler_tolerance; /* rad, states */
    double kepler_fine;      /* rad, velocities differenced for accelerations */
    int kepler_iterations;
    double s_km;          /* height of the density function's s parameter */
    double q0_km;         /* height of its q0 parameter */
    double simple_km;     /* perigee below which the drag is simplified */
    double s_adjust_km;   /* perigee below which s is lowered */
    double s_floor_km;    /* perigee at or below which s is 20 km */
    double s_floor_value; /* that s, km */
};

inline constexpr ModelConstants kModel = {
    6378.135, 398600.8, 0.0005413079, 6.2098875e-7, -2.53881e-6, 1e-6, 1e-12,
    10,       78.0,     120.0,        220.0,        156.0,       98.0, 20.0,
};

/* Lunar-solar and resonance constants of the report's DEEP routine. */
struct DeepConstants {
    double zns, zes, c1ss; /* Sun: mean motion rad/min, eccentricity, strength */
    double znl, zel, c1l;  /* Moon */
    double zcosis, zsinis; /* cos, sin of the ecliptic obliquity */
    double zcosgs, zsings; /* cos, sin of the Sun's argument of perigee */
    double q22, q31, q33;  /* synchronous resonance */
    double root22, root32, root44, root52, root54;
    double g22, g32, g44, g52, g54; /* 12-hour phase angles, rad */
    double fasx2, fasx4, fasx6;     /* synchronous phase angles, rad */
    double thdt;                    /* Roraz rotation, rad/min */
    double step;                    /* integration step, min */
    double step2;                   /* half the step squared */
    int max_steps;                  /* integration steps allowed per call */
    double node_cutoff;             /* 3 degrees: node term dropped below */
    double lyddane_cutoff;          /* rad: Lyddane form below */
    /* Band of the synchronous resonance (open) and of the 12-hour one
     * (closed), on n0'' in rad/min, and the 12-hour's least eccentricity. */
    double sync_low, sync_high, half_day_low, half_day_high, half_day_ecc;
};

inline constexpr DeepConstants kDeep = {
    1.19459e-5,   0.01675,      2.9864797e-6, 1.5835218e-4, 0.05490,      4.7968065e-7,
    0.91744867,   0.39785416,   0.1945905,    -0.98088458,  1.7891679e-6, 2.1460748e-6,
    2.2123015e-7, 1.7891679e-6, 3.7393792e-7, 7.3636953e-9, 1.1428639e-7, 2.1765803e-9,
    5.7686396,    0.95240898,   1.8014998,    1.0508330,    4.4108898,    0.13130908,
    2.8843198,    0.37448087,   4.3752691e-3, 720.0,        259200.0,     100,
    5.2359877e-2, 0.2,          0.0034906585, 0.0052359877, 8.26e-3,      9.24e-3,
    0.5,
};

static_assert(kModel.k2 == 0.0005413079 && kModel.s_floor_value == 20.0, "field order");
static_assert(kDeep.thdt == 4.3752691e-3 && kDeep.half_day_ecc == 0.5, "field order");

/* Lunar and solar mean elements of the epoch, linear in the day count d since
 * 1900 January 0.5 (rad, rad/day). */
struct LunarSolar {
    double node0, node_rate;       /* Moon's node */
    double cos_i0, cos_i_node;     /* cos of the Moon's inclination: c0 + c1 cos node */
    double sin_h_factor;           /* sin H = factor sin node / sin I */
    double lon0, lon_rate;         /* Moon's mean longitude C */
    double perigee0, perigee_rate; /* Moon's perigee longitude Gamma */
    double sun_m0, sun_m_rate;     /* Sun's mean anomaly */
    double day_1900_from_1950;     /* d = day count since 1950 Jan 0.0 + this */
};

inline constexpr LunarSolar kLunarSolar = {
    4.5236020,  -9.2422029e-4, 0.91375164,   -0.03568096, 0.089683511, 4.7199672,
    0.22997150, 5.8351514,     0.0019443680, 6.2565837,   0.017201977, 18261.5,
};

/* Julian dates: element epoch (days since 2000-01-01 00:00) to J, and the
 * origin of the 1950 day count (1950 January 0.0). */
inline constexpr double kJdOfEpochZero = 2451544.5;
inline constexpr double kJd1950Jan0 = 2433281.5;

/* Eccentricity functions of the 12-hour resonance, cubic in e (ascending
 * powers), by range of e. */
struct Cubic {
    double c0, c1, c2, c3;
};

struct HalfDayEcc {
    /* G211 G310 G322 G410 G422, below or at 0.65 [0] and above [1]. */
    Cubic g211[2], g310[2], g322[2], g410[2], g422[2];
    /* G520 at or below 0.65, to 0.715, above. */
    Cubic g520[3];
    /* G533 G521 G532 below 0.7 [0] and from 0.7 [1]. */
    Cubic g533[2], g521[2], g532[2];
    /* G201 = c0 - (e - 0.64) c1 */
    double g201_c0, g201_c1;
};

inline constexpr HalfDayEcc kHalfDayEcc = {
    {{3.616, -13.247, 16.290, 0.0}, {-72.099, 331.819, -508.738, 266.724}},
    {{-19.302, 117.390, -228.419, 156.591}, {-346.844, 1582.851, -2415.925, 1246.113}},
    {{-18.9068, 109.7927, -214.6334, 146.5816}, {-342.585, 1554.908, -2366.899, 1215.972}},
    {{-41.122, 242.694, -471.094, 313.953}, {-1052.797, 4758.686, -7193.992, 3651.957}},
    {{-146.407, 841.880, -1629.014, 1083.435}, {-3581.69, 16178.11, -24462.77, 12422.52}},
    {{-532.114, 3017.977, -5740.0, 3708.276},
     {1464.74, -4664.75, 3763.64, 0.0},
     {-5149.66, 29936.92, -54087.36, 31324.56}},
    {{-919.2277, 4988.61, -9064.77, 5542.21}, {-37995.78, 161616.52, -229838.2, 109377.94}},
    {{-822.71072, 4568.6173, -8491.4146, 5337.524}, {-51752.104, 218913.95, -309468.16, 146349.42}},
    {{-853.666, 4690.25, -8624.77, 5341.4}, {-40023.88, 170470.89, -242699.48, 115605.82}},
    -0.306,
    0.440,
};

} // namespace kelvo::ko::tle

#endif
