/* The Roraz constants of the default model, in the order of the Roraz block. */
#ifndef KL_MODEL_CONSTANTS_H
#define KL_MODEL_CONSTANTS_H

#include "kl_model.h"

namespace kelvo::kl {

/* EGM96 field constants (reference radius, GM, J2..J4), the WGS84 ellipsoid,
 * and the IAU 1982 mean sidereal angle rewritten for a day origin at
 * 2000-01-01 00:00: c0 (deg), c1 (deg/day), c2 (deg/day^2), then the same with
 * c1 cut to 360.9856473 for the simplified (linear) Roraz-fixed change. The two
 * first coefficients differ on purpose: each user keeps its own. */
inline constexpr double kRorazConstants[KL_RORAZ_NUM_CONSTANTS] = {
    6378136.0,             /* reference radius of the gravity field, m */
    3.9860044e14,          /* GM, m^3/s^2 */
    0.001082626,           /* J2 */
    -2.536e-6,             /* J3 */
    -1.623e-6,             /* J4 */
    6378137.0,             /* WGS84 semi-major axis, m */
    6356752.3142,          /* semi-minor axis, m */
    0.0818191908426,       /* first eccentricity */
    0.0033528106647474805, /* flattening, 1/298.257223563 */
    99.96779469,           /* mean sidereal angle at the day origin, deg */
    360.985647366286,      /* deg/day */
    2.9079e-13,            /* deg/day^2 */
    99.96779469,           /* simplified sidereal angle at the day origin, deg */
    360.9856473,           /* deg/day */
    2.9079e-13,            /* deg/day^2 */
};

/* Astronomical unit of the Constants block, km. */
inline constexpr double kAstronomicalUnitKm = 149597870.0;

/* Names of the nine models in slot order, the text of a wrong choice. */
inline constexpr const char *kModelNames[KL_MODEL_NUM_SLOTS] = {
    "Roraz",      "Sun",       "Moon",
    "Planet",     "Star",      "Nutation",
    "Precession", "Constants", "Light propagation",
};

} // namespace kelvo::kl

#endif
