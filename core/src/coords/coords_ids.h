/* Function IDs and error codes of the public coordinate functions: frame
 * changes of cartesian states, cartesian-geodetic conversions and the
 * distance between two geodetic points. */
#ifndef KL_COORDS_IDS_H
#define KL_COORDS_IDS_H

namespace kelvo::kl {

namespace change_cart_cs { // kl_change_cart_cs
inline constexpr long kId = 135;
enum Code : long {
    kWrongTimeRef = 0,
    kDateOutOfRange = 1,
    kWrongMode = 2,
    kWrongInputFrame = 3,
    kWrongOutputFrame = 4,
    kTimeNotInit = 5,
    kWarnBulletinAFormula = 6,
    kWarnBulletinGap = 7,
    kWarnOutsideValidity = 8,
    kTaiTime = 9,
    kTransformation = 10,
    kLifNeedsRada = 11,
    kCount
};
} // namespace change_cart_cs

namespace geod_to_cart { // kl_geod_to_cart
inline constexpr long kId = 136;
enum Code : long { kLatitudeOutOfRange = 0, kWrongMode = 1, kCount };
} // namespace geod_to_cart

namespace cart_to_geod { // kl_cart_to_geod
inline constexpr long kId = 137;
enum Code : long {
    kInternalError1 = 0,
    kOutOfRange = 1,
    kWrongMode = 2,
    kLongitudeAmbiguous = 3,
    kInternalWarning1 = 4,
    kInternalWarning2 = 5,
    kInternalWarning3 = 6,
    kComputation = 7,
    kCount
};
} // namespace cart_to_geod

namespace geod_distance { // kl_geod_distance
inline constexpr long kId = 144;
enum Code : long {
    kDifferentAltitudes = 0,
    kGeoCarFailed = 1,
    kPtDirRangeFailed = 2,
    kNoDirPointing = 3,
    kAntipodal = 4,
    kDefaultAzimuths = 5,
    kCount
};
} // namespace geod_distance

namespace cart_to_geod_compute { // KL_Cart_to_geod_compute
inline constexpr long kId = 173;
enum Code : long {
    kInternalError1 = 0,
    kOutOfRange = 1,
    kLongitudeAmbiguous = 2,
    kInternalWarning1 = 3,
    kInternalWarning2 = 4,
    kInternalWarning3 = 5,
    kCount
};
} // namespace cart_to_geod_compute

} // namespace kelvo::kl

#endif
