/* Function IDs and error codes of the line-of-sight functions: tangent and
 * altitude points, intersection with the target ellipsoid and eclipse. */
#ifndef KL_LOS_IDS_H
#define KL_LOS_IDS_H

namespace kelvo::kl {

namespace tangent_point { // KL_Tangent_Point
inline constexpr long kId = 22;
enum Code : long {
    kThroughCentre = 0,
    kAltitudeFailed = 1,
    kNoConvergence = 2,
    kNoSolution = 3,
    kCount
};
} // namespace tangent_point

namespace inter_point { // KL_Inter_Point (both forms)
inline constexpr long kId = 23;
enum Code : long {
    kNoSolution = 0,
    kInside = 1,
    kOnSurfaceTangent = 2,
    kOnSurface = 3,
    kOneSolution = 4,
    kCount
};
} // namespace inter_point

namespace compute_tangent_point { // KL_Compute_tangent_point
inline constexpr long kId = 24;
enum Code : long { kCoincident = 0, kDivisionByZero = 1, kBehind = 2, kCount };
} // namespace compute_tangent_point

namespace altitude_point { // KL_Altitude_Point
inline constexpr long kId = 37;
enum Code : long {
    kInside = 0,
    kNoSolution = 1,
    kRateUndefined = 2,
    kPlaneTangent = 3,
    kCoincident = 4,
    kInaccurate = 5,
    kRootsFailed = 6,
    kDirRangeFailed = 7,
    kCount
};
} // namespace altitude_point

namespace eclipse { // KL_Eclipse, KL_Eclipse_Dir
inline constexpr long kId = 38;
enum Code : long { kCoincident = 0, kTangent = 1, kDirRangeFailed = 2, kRootsFailed = 3, kCount };
} // namespace eclipse

} // namespace kelvo::kl

#endif
