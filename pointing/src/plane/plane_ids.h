/* Function IDs and error codes of the ray plane and the geodetic series,
 * KELVO_POINTING module. */
#ifndef KP_PLANE_IDS_H
#define KP_PLANE_IDS_H

namespace kelvo::kp {

namespace plane_calculation { // KP_Plane_Calculation
inline constexpr long kId = 3;
enum Code : long {
    kDivisionByZero = 0, // look direction perpendicular to the x axis: slope 1e20 (warning)
    kCount
};
} // namespace plane_calculation

namespace geodetic_coord { // KP_Geodetic_Coord_Calculation
inline constexpr long kId = 4;
enum Code : long {
    kPolyRoots = 0,         // root finder failed or gave no usable root
    kMultipleRoots = 1,     // several real roots: the smallest positive taken (warning)
    kLongitudeSingular = 2, // on the polar axis: longitude 0 (warning)
    kCount
};
} // namespace geodetic_coord

namespace to_plane { // KP_3D_To_Plane
inline constexpr long kId = 10;
using namespace plane_calculation;
} // namespace to_plane

} // namespace kelvo::kp

#endif
