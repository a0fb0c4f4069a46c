/* Function IDs and error codes of the ray-path integration, KELVO_POINTING
 * module. The three functions hand a callee's codes 0 and 1 on under the same
 * numbers. */
#ifndef KP_RAY_STEP_IDS_H
#define KP_RAY_STEP_IDS_H

namespace kelvo::kp {

namespace derivs { // KP_Derivs
inline constexpr long kId = 9;
enum Code : long {
    kGeodetic = 0,         // geodetic series failed
    kNegativeAltitude = 1, // the index function refused the point (below the ellipsoid)
    kCount
};
} // namespace derivs

namespace rkck { // KP_Rkck
inline constexpr long kId = 8;
using namespace derivs;
} // namespace rkck

namespace rkqs { // KP_Rkqs
inline constexpr long kId = 7;
enum Code : long {
    kGeodetic = derivs::kGeodetic,
    kNegativeAltitude = derivs::kNegativeAltitude,
    kStepUnderflow = 2, // x + h == x: the try is repeated all the same (warning)
    kCount
};
} // namespace rkqs

} // namespace kelvo::kp

#endif
