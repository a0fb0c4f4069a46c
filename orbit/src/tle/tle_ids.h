/* Function IDs and codes of the two-line element propagation and orbit numbering of the
 * orbit module. */
#ifndef KO_TLE_IDS_H
#define KO_TLE_IDS_H

namespace kelvo::ko::propag_tle { // KO_Propag_TLE
inline constexpr long kId = 30;
enum Code : long {
    kTimeTransformation = 0,
    kReinit = 1,
    kOutOfValidity = 2,
    kChangeFrame = 3,
    kCartToKepl = 4,
    kTimeToOrbit = 5,
    kReinitWarnings = 6,
    kOverOneDay = 7,
    kCount
};
} // namespace kelvo::ko::propag_tle

namespace kelvo::ko::orbit_to_time_tle { // KO_Orbit_to_time_TLE
inline constexpr long kId = 55;
enum Code : long { kBeforeFirstOsv = 0, kAnxTime = 1, kCount };
} // namespace kelvo::ko::orbit_to_time_tle

namespace kelvo::ko::time_to_orbit_tle { // KO_Time_to_orbit_TLE
inline constexpr long kId = 61;
enum Code : long { kPropagate = 0, kOverOneDay = 1, kBeforeFirstTle = 2, kAnxFromTle = 3, kCount };
} // namespace kelvo::ko::time_to_orbit_tle

#endif
