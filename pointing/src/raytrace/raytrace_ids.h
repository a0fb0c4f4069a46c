/* Function IDs and error codes of the ray tracing driver and the refracted
 * altitude search, KELVO_POINTING module. The straight-line intersections with
 * several altitudes report under the driver's ID. */
#ifndef KP_RAYTRACE_IDS_H
#define KP_RAYTRACE_IDS_H

namespace kelvo::kp {

namespace raytrace_ref { // KP_Raytrace_Ref, KP_Raytrace_Mul_Ref and its steps, KP_Multi_Inter_Point
inline constexpr long kId = 2;
enum Code : long {
    kNoTangent = 0,        // KL_Tangent_Point failed, or a straight intersection failed
    kInconsistent = 1,     // no entry into the atmosphere where the tangent says there is one
    kDivisionByZero = 2,   // slope set to 1e20 in the plane conversion (warning)
    kPathFull = 3,         // KP_MAX_RAY_PATH points stored (warning)
    kNoSolution = 4,       // the line of sight has no tangent point (warning)
    kAttitudeNotInit = 5,  // attitude id not initialised
    kEfToEf = 6,           // Roraz-fixed conversion between two epochs failed
    kLightRotation = 7,    // light-time rotation failed
    kTooManyValues = 8,    // more than 300 altitudes or times
    kNotDescending = 9,    // altitudes not in descending order (warning)
    kNotAscending = 10,    // times not in ascending order (warning)
    kPlane = 11,           // ray plane failed
    kNoRorazCrossing = 12, // the line meets no Roraz surface
    kDirRange = 13,        // direction and range failed
    kRorazFlag = 14,       // Roraz flag neither 0 nor 1
    kMultiInter = 15,      // straight-line intersections failed
    kAllBelowTangent = 16, // every requested altitude below the tangent altitude
    kGeodetic = 17,        // geodetic coordinates failed
    kRungeKutta = 18,      // integration step failed
    kCount
};
} // namespace raytrace_ref

namespace altitude_ref { // KP_Altitude_Ref
inline constexpr long kId = 14;
enum Code : long {
    kNoTangent = 0,       // no straight line tangent to the target altitude
    kPolyRoots = 1,       // root finder failed
    kInconsistent = 2,    // tangent point and atmosphere entry disagree
    kCrossRoraz = 3,      // KP_Cross_Roraz failed below the ellipsoid
    kPathFull = 4,        // KP_MAX_RAY_PATH reached in the driver
    kNoAtmosphere = 5,    // tangent direction misses the atmosphere
    kMaxIterations = 6,   // 20 corrections without convergence (real: metres left)
    kStepUnderflow = 7,   // step-size underflow (warning)
    kAttitudeNotInit = 8, // attitude id not initialised
    kRaytrace = 9,        // a trace failed
    kCount
};
} // namespace altitude_ref

} // namespace kelvo::kp

#endif
