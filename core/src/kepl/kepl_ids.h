/* Function IDs and codes of the Keplerian-element functions of the core module:
 * the kernels (Kepler's equation, J2 acceleration, elements to and from a
 * cartesian state, the J2 mean/osculating pair), the public Keplerian
 * conversions and the position on the orbit. */
#ifndef KL_KEPL_IDS_H
#define KL_KEPL_IDS_H

namespace kelvo::kl {

namespace kepler { // KL_Kepler
inline constexpr long kId = 61;
enum Code : long { kEccNegative = 0, kEccNotElliptic = 1, kNoConvergence = 2, kCount };
} // namespace kepler

namespace j2_acc { // KL_J2_Acc
inline constexpr long kId = 62;
enum Code : long { kZeroRadius = 0, kCount };
} // namespace j2_acc

namespace kep_car { // KL_Kep_Car
inline constexpr long kId = 63;
enum Code : long {
    kSmaNotPositive = 0,
    kEccNegative = 1,
    kEccNotElliptic = 2,
    kNegativeRoot = 3,
    kJ2AccFailed = 4,
    kKeplerNotConverged = 5,
    kCount
};
} // namespace kep_car

namespace car_kep { // KL_Car_Kep
inline constexpr long kId = 64;
enum Code : long {
    kMuNegative = 0,
    kZeroRadius = 1,
    kZeroSpeed = 2,
    kSmaUndefined = 3,
    kNegativeRoot = 4,
    kCircular = 5,
    kEquatorial = 6,
    kCount
};
} // namespace car_kep

namespace mean_to_osc { // KL_Mean_to_osc
inline constexpr long kId = 65;
enum Code : long {
    kMeanSmaNotPositive = 0,
    kMeanEccTooSmall = 1,
    kMeanEccNotElliptic = 2,
    kOscSmaNotPositive = 3,
    kOscEccTooSmall = 4,
    kOscEccNotElliptic = 5,
    kKeplerNotConverged = 6,
    kCount
};
} // namespace mean_to_osc

namespace osc_to_mean { // KL_Osc_to_mean
inline constexpr long kId = 66;
enum Code : long {
    kOscSmaNotPositive = 0,
    kOscEccNegative = 1,
    kOscEccNotElliptic = 2,
    kMeanToOscFailed = 3,
    kMeanSmaNotPositive = 4,
    kMeanEccNegative = 5,
    kMeanEccNotElliptic = 6,
    kMeanToOscWarning = 7,
    kNotConverged = 8,
    kCount
};
} // namespace osc_to_mean

namespace kepl_to_cart { // kl_kepl_to_cart
inline constexpr long kId = 138;
enum Code : long {
    kSmaNotPositive = 0,
    kEccNegative = 1,
    kEccNotElliptic = 2,
    kMeanToOscFailed = 3,
    kNegativeRoot = 4,
    kMeanToOscWarning = 5,
    kKeplerNotConverged = 6,
    kCount
};
} // namespace kepl_to_cart

namespace cart_to_kepl { // kl_cart_to_kepl
inline constexpr long kId = 139;
enum Code : long {
    kMuNegative = 0,
    kZeroRadius = 1,
    kZeroSpeed = 2,
    kSmaUndefined = 3,
    kSmaNegative = 4,
    kNegativeRoot = 5,
    kOscToMeanFailed = 6,
    kEquatorial = 7,
    kCircular = 8,
    kOscToMeanWarning = 9,
    kCount
};
} // namespace cart_to_kepl

namespace position_on_orbit { // kl_position_on_orbit
inline constexpr long kId = 150;
enum Code : long {
    kBadAngleType = 0,
    kFrameChangeFailed = 1,
    kTrueLatFailed = 2,
    kParallel = 3,
    kEquatorial = 4,
    kCount
};
} // namespace position_on_orbit

} // namespace kelvo::kl

#endif
