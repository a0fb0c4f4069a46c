/* Function IDs and error codes of the standard atmosphere and refractivity,
 * KELVO_POINTING module. */
#ifndef KP_ATMOS_IDS_H
#define KP_ATMOS_IDS_H

namespace kelvo::kp {

namespace std_atm { // KP_Std_Atm
inline constexpr long kId = 6;
enum Code : long {
    kNegativeAltitude = 0, // geometric altitude below 0
    kOutside = 1,          // geopotential altitude above 84.852 km (warning)
    kCount
};
} // namespace std_atm

namespace std_ind_ref { // KP_Std_Ind_Ref
inline constexpr long kId = 5;
using namespace std_atm;
} // namespace std_ind_ref

} // namespace kelvo::kp

#endif
