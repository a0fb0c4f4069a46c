/*
 * Coefficients of the heliocentric planets: Simon, J.L. et al. 1994, A&A 282,
 * 663 (mean elements and periodic terms of planets 1 to 8; planet 3 is the
 * Roraz-Moon barycentre). Literals as published; row np - 1 is planet np.
 * Element polynomials in T, Julian millennia since J2000.
 */
#ifndef KL_SERIES_PLANET_TABLES_H
#define KL_SERIES_PLANET_TABLES_H

namespace kelvo::kl::planet {

/* Semi-major axis (AU, per millennium, per millennium squared). */
inline constexpr double a[8][3] = {
    {0.3870983098, 0, 0},                   // Mercury
    {0.7233298200, 0, 0},                   // Venus
    {1.0000010178, 0, 0},                   // EMB
    {1.5236793419, 3e-10, 0},               // Mars
    {5.2026032092, 19132e-10, -39e-10},     // Jupiter
    {9.5549091915, -0.0000213896, 444e-10}, // Saturn
    {19.2184460618, -3716e-10, 979e-10},    // Uranus
    {30.1103868694, -16635e-10, 686e-10},   // Neptune
};

/* Mean longitude (deg, arcsec per millennium, arcsec per millennium squared). */
inline constexpr double dlm[8][3] = {
    {252.25090552, 5381016286.88982, -1.92789}, // Mercury
    {181.97980085, 2106641364.33548, 0.59381},  // Venus
    {100.46645683, 1295977422.83429, -2.04411}, // EMB
    {355.43299958, 689050774.93988, 0.94264},   // Mars
    {34.35151874, 109256603.77991, -30.60378},  // Jupiter
    {50.07744430, 43996098.55732, 75.61614},    // Saturn
    {314.05500511, 15424811.93933, -1.75083},   // Uranus
    {304.34866548, 7865503.20744, 0.21103},     // Neptune
};

/* Eccentricity (per millennium, per millennium squared). */
inline constexpr double e[8][3] = {
    {0.2056317526, 0.0002040653, -28349e-10},     // Mercury
    {0.0067719164, -0.0004776521, 98127e-10},     // Venus
    {0.0167086342, -0.0004203654, -0.0000126734}, // EMB
    {0.0934006477, 0.0009048438, -80641e-10},     // Mars
    {0.0484979255, 0.0016322542, -0.0000471366},  // Jupiter
    {0.0555481426, -0.0034664062, -0.0000643639}, // Saturn
    {0.0463812221, -0.0002729293, 0.0000078913},  // Uranus
    {0.0094557470, 0.0000603263, 0},              // Neptune
};

/* Longitude of perihelion (as the mean longitude). */
inline constexpr double pi[8][3] = {
    {77.45611904, 5719.11590, -4.83016},    // Mercury
    {131.56370300, 175.48640, -498.48184},  // Venus
    {102.93734808, 11612.35290, 53.27577},  // EMB
    {336.06023395, 15980.45908, -62.32800}, // Mars
    {14.33120687, 7758.75163, 259.95938},   // Jupiter
    {93.05723748, 20395.49439, 190.25952},  // Saturn
    {173.00529106, 3215.56238, -34.09288},  // Uranus
    {48.12027554, 1050.71912, 27.39717},    // Neptune
};

/* Inclination (as the mean longitude). */
inline constexpr double dinc[8][3] = {
    {7.00498625, -214.25629, 0.28977},  // Mercury
    {3.39466189, -30.84437, -11.67836}, // Venus
    {0, 469.97289, -3.35053},           // EMB
    {1.84972648, -293.31722, -8.11830}, // Mars
    {1.30326698, -71.55890, 11.95297},  // Jupiter
    {2.48887878, 91.85195, -17.66225},  // Saturn
    {0.77319689, -60.72723, 1.25759},   // Uranus
    {1.76995259, 8.12333, 0.08135},     // Neptune
};

/* Longitude of the ascending node (as the mean longitude). */
inline constexpr double omega[8][3] = {
    {48.33089304, -4515.21727, -31.79892},   // Mercury
    {76.67992019, -10008.48154, -51.32614},  // Venus
    {174.87317577, -8679.27034, 15.34191},   // EMB
    {49.55809321, -10620.90088, -230.57416}, // Mars
    {100.46440702, 6362.03561, 326.52178},   // Jupiter
    {113.66550252, -9240.19942, -66.23743},  // Saturn
    {74.00595701, 2669.15033, 145.93964},    // Uranus
    {131.78405702, -221.94322, -0.78728},    // Neptune
};

/* Multipliers of CMU T in the semi-major-axis terms. */
inline constexpr int kp[8][9] = {
    {69613, 75645, 88306, 59899, 15746, 71087, 142173, 3086, 0}, // Mercury
    {21863, 32794, 26934, 10931, 26250, 43725, 53867, 28939, 0}, // Venus
    {16002, 21863, 32004, 10931, 14529, 16368, 15318, 32794, 0}, // EMB
    {6345, 7818, 15636, 7077, 8184, 14163, 1107, 4872, 0},       // Mars
    {1760, 1454, 1167, 880, 287, 2640, 19, 2047, 1454},          // Jupiter
    {574, 0, 880, 287, 19, 1760, 1167, 306, 574},                // Saturn
    {204, 0, 177, 1265, 4, 385, 200, 208, 204},                  // Uranus
    {0, 102, 106, 4, 98, 1367, 487, 204, 0},                     // Neptune
};

/* Cos amplitudes of the semi-major-axis terms (1e-7 AU; column 9 is multiplied by T). */
inline constexpr int ca[8][9] = {
    {4, -13, 11, -9, -9, -3, -1, 4, 0},                                // Mercury
    {-156, 59, -42, 6, 19, -20, -10, -12, 0},                          // Venus
    {64, -152, 62, -8, 32, -41, 19, -11, 0},                           // EMB
    {124, 621, -145, 208, 54, -57, 30, 15, 0},                         // Mars
    {-23437, -2634, 6601, 6259, -1507, -1821, 2620, -2115, -1489},     // Jupiter
    {62911, -119919, 79336, 17814, -24241, 12068, 8306, -4893, 8902},  // Saturn
    {389061, -262125, -44088, 8387, -22976, -2093, -615, -9720, 6633}, // Uranus
    {-412235, -157046, -31430, 37817, -9740, -13, -7449, 9644, 0},     // Neptune
};

/* Sin amplitudes of the semi-major-axis terms (as ca). */
inline constexpr int sa[8][9] = {
    {-29, -1, 9, 6, -6, 5, 4, 0, 0},                                    // Mercury
    {-48, -125, -26, -37, 18, -13, -20, -2, 0},                         // Venus
    {-150, -46, 68, 54, 14, 24, -28, 22, 0},                            // EMB
    {-621, 532, -694, -20, 192, -94, 71, -73, 0},                       // Mars
    {-14614, -19828, -5869, 1881, -4372, -2255, 782, 930, 913},         // Jupiter
    {139737, 0, 24667, 51123, -5102, 7429, -4095, -1976, -9566},        // Saturn
    {-138081, 0, 37205, -49039, -41901, -33872, -27037, -12474, 18797}, // Uranus
    {0, 28492, 133236, 69654, 52322, -49577, -26430, -3593, 0},         // Neptune
};

/* Multipliers of CMU T in the mean-longitude terms. */
inline constexpr int kq[8][10] = {
    {3086, 15746, 69613, 59899, 75645, 88306, 12661, 2658, 0, 0}, // Mercury
    {21863, 32794, 10931, 73, 4387, 26934, 1473, 2157, 0, 0},     // Venus
    {10, 16002, 21863, 10931, 1473, 32004, 4387, 73, 0, 0},       // EMB
    {10, 6345, 7818, 1107, 15636, 7077, 8184, 532, 10, 0},        // Mars
    {19, 1760, 1454, 287, 1167, 880, 574, 2640, 19, 1454},        // Jupiter
    {19, 574, 287, 306, 1760, 12, 31, 38, 19, 574},               // Saturn
    {4, 204, 177, 8, 31, 200, 1265, 102, 4, 204},                 // Uranus
    {4, 102, 106, 8, 98, 1367, 487, 204, 4, 102},                 // Neptune
};

/* Cos amplitudes of the mean-longitude terms (1e-7 rad; columns 9 and 10 are multiplied by T). */
inline constexpr int cl[8][10] = {
    {21, -95, -157, 41, -5, 42, 23, 30, 0, 0},                            // Mercury
    {-160, -313, -235, 60, -74, -76, -27, 34, 0, 0},                      // Venus
    {-325, -322, -79, 232, -52, 97, 55, -41, 0, 0},                       // EMB
    {2268, -979, 802, 602, -668, -33, 345, 201, -55, 0},                  // Mars
    {7610, -4997, -7689, -5841, -2617, 1115, -748, -607, 6074, 354},      // Jupiter
    {-18549, 30125, 20012, -730, 824, 23, 1289, -352, -14767, -2062},     // Saturn
    {-135245, -14594, 4197, -4030, -5630, -2898, 2540, -306, 2939, 1986}, // Uranus
    {89948, 2103, 8963, 2695, 3682, 1648, 866, -154, -1963, -283},        // Neptune
};

/* Sin amplitudes of the mean-longitude terms (as cl). */
inline constexpr int sl[8][10] = {
    {-342, 136, -23, 62, 66, -52, -33, 17, 0, 0},                         // Mercury
    {524, -149, -35, 117, 151, 122, -71, -62, 0, 0},                      // Venus
    {-105, -137, 258, 35, -116, -88, -112, -80, 0, 0},                    // EMB
    {854, -205, -936, -240, 140, -341, -97, -232, 536, 0},                // Mars
    {-56980, 8016, 1012, 1448, -3024, -3710, 318, 503, 3767, 577},        // Jupiter
    {138606, -13478, -4964, 1441, -1319, -1482, 427, 1236, -9167, -1918}, // Saturn
    {71234, -41116, 5334, -4935, -1848, 66, 434, -1748, 3780, -701},      // Uranus
    {-47645, 11647, 2166, 3194, 679, 0, -244, -419, -2531, 48},           // Neptune
};

/* Inverse masses: Sun / planet (for planet 3, Sun / (Roraz + Moon)). */
inline constexpr double amas[8] = {6023600,  408523.5, 328900.5, 3098710,
                                   1047.355, 3498.5,   22869,    19314};

inline constexpr double D2PI = 6.283185307179586476925286766559;
inline constexpr double AS2R = 4.848136811095359935899141023579e-6; /* arcsec to rad */
/* Gaussian gravitational constant per second: 0.01720209895 rad/day over 86400 s,
 * rounded to 1.99098367477e-7 (the rounding moves velocities by 7e-13 relative). */
inline constexpr double GKS = 1.99098367477e-7;
/* Sine and cosine of the IAU 1976 J2000 mean obliquity. */
inline constexpr double SE = 0.3977771559319137;
inline constexpr double CE = 0.9174820620691818;
inline constexpr double CMU = 0.35953620; /* frequency unit of the periodic terms (rad/my) */
inline constexpr double PSCALE = 1e-7;    /* scale of the integer amplitudes */
inline constexpr double ARCSEC_PER_DEG = 3600;
inline constexpr double MJD_2000 = 51544.5;
inline constexpr double DAYS_PER_MILLENNIUM = 365250;
/* Newton iteration on Kepler's equation: at most KMAX corrections, stopping
 * once a correction is at most KTOL (rad). */
inline constexpr int KMAX = 10;
inline constexpr double KTOL = 1e-12;

} // namespace kelvo::kl::planet

#endif
