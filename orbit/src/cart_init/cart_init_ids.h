/* Function IDs and error codes of the orbit id from one state vector. */
#ifndef KO_CART_INIT_IDS_H
#define KO_CART_INIT_IDS_H

namespace kelvo::ko {

namespace orbit_cart_init { // ko_orbit_cart_init
inline constexpr long kId = 8;
enum Code : long {
    kWrongSatId = 0,
    kGeoSatellite,
    kWrongTimeRef,
    kTimeIdNotInit,
    kOrbitIdInit,
    kTimeConversion,
    kTimeRange,
    kMemory,
    kPropagation,
    kCount
};
} // namespace orbit_cart_init

/* The precise door keeps the nine codes of ko_orbit_cart_init, numbered alike,
 * and adds one for a configuration that is refused. */
namespace orbit_cart_init_precise { // ko_orbit_cart_init_precise
inline constexpr long kId = 9;
enum Code : long { kBadConfig = orbit_cart_init::kCount, kCount };
} // namespace orbit_cart_init_precise

namespace cart_common_output { // KO_Orbit_cart_init_common_output
inline constexpr long kId = 153;
enum Code : long { kTimeConversion = 0, kMemory, kPropagation, kCount };
} // namespace cart_common_output

} // namespace kelvo::ko

#endif
