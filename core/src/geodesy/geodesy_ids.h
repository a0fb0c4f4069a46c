/* Function IDs and error codes of the geodesy family: cartesian-geodetic
 * conversions, true latitude, ellipsoid distance and plane sections. */
#ifndef KL_GEODESY_IDS_H
#define KL_GEODESY_IDS_H

namespace kelvo::kl {

namespace car_geo { // KL_Car_Geo
inline constexpr long kId = 9;
enum Code : long {
    kLongitudeAmbiguous = 0,
    kWrongFrame = 1,
    kOutOfRange = 2,
    kLockFailed = 3,
    kInternalWarning = 4,
    kInternalWarning2 = 5,
    kGdGcDefault = 6,
    kCount
};
} // namespace car_geo

namespace car_geo_direct { // KL_Car_Geo_Direct
inline constexpr long kId = 10;
enum Code : long { kWrongFrame = 0, kOutOfRange = 1, kLongitudeAmbiguous = 2, kCount };
} // namespace car_geo_direct

namespace geo_car { // KL_Geo_Car
inline constexpr long kId = 11;
enum Code : long { kLatitudeOutOfRange = 0, kCount };
} // namespace geo_car

namespace gd_gc { // KL_Gd_Gc
inline constexpr long kId = 12;
enum Code : long { kEllAltRateDefault = 0, kEllAltAccDefault = 1, kNoEllAlt = 2, kCount };
} // namespace gd_gc

namespace true_lat { // KL_True_Lat
inline constexpr long kId = 14;
enum Code : long { kParallelVectors = 0, kZeroInclination = 1, kCount };
} // namespace true_lat

namespace elli_distance { // KL_Elli_Distance
inline constexpr long kId = 69;
enum Code : long {
    kDifferentAltitudes = 0,
    kAntipodal = 1,
    kGeoCarFailed = 2,
    kPtDirRangeFailed = 3,
    kSectionFailed = 4,
    kDefaultAzimuths = 5,
    kCount
};
} // namespace elli_distance

namespace ellipsoid_plane { // PP_Ellipsoid_Plane
inline constexpr long kId = 70;
enum Code : long { kNoEllipse = 0, kMathError = 1, kRootsFailed = 2, kCount };
} // namespace ellipsoid_plane

} // namespace kelvo::kl

#endif
