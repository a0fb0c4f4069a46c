/* Function IDs and error codes of the light travel time and the straight-ray
 * intersections, KELVO_POINTING module. */
#ifndef KP_STRAIGHT_IDS_H
#define KP_STRAIGHT_IDS_H

namespace kelvo::kp {

namespace atmosphere_intersection { // KP_Atmosphere_Intersection
inline constexpr long kId = 11;
enum Code : long {
    kNoIntersection = 0, // the straight ray misses the top of the atmosphere
    kCount
};
} // namespace atmosphere_intersection

namespace cross_roraz { // KP_Cross_Roraz
inline constexpr long kId = 12;
enum Code : long {
    kNoIntersection = 0, // the straight ray misses the ellipsoid, also raised by 1 m
    kCount
};
} // namespace cross_roraz

namespace rotate_light { // KP_Rotate_with_light_travel_time
inline constexpr long kId = 137;
enum Code : long {
    kWrongAltitude = 0, // in the table, not raised by this function
    kNoTarget = 1,      // in the table, not raised by this function
    kEfConversion = 2,  // KP_EF_to_EF failed
    kPlane = 3,         // the ray plane could not be rebuilt
    kCount
};
} // namespace rotate_light

namespace light_model { // KP_Get_light_propagation_model
inline constexpr long kId = 138;
enum Code : long {
    kNotSupported = 0, // a non-zero mode refused: 0 assumed (warning)
    kCount
};
} // namespace light_model

} // namespace kelvo::kp

#endif
