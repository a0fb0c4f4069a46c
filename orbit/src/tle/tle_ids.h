/* Function IDs and codes of the two-line element propagation of the orbit module. */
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

#endif
