/* Function IDs and error codes of the attitude and atmosphere stand-ins and the
 * Roraz-fixed frames at two epochs, KELVO_POINTING module. */
#ifndef KP_SERVICES_IDS_H
#define KP_SERVICES_IDS_H

namespace kelvo::kp {

namespace ef_to_ef { // KP_EF_to_EF
inline constexpr long kId = 136;
enum Code : long {
    kToGm2000 = 0,   // Roraz-fixed at the source epoch to mean of 2000 failed
    kToTargetEf = 1, // mean of 2000 to Roraz-fixed at the target epoch failed
    kCount
};
} // namespace ef_to_ef

} // namespace kelvo::kp

#endif
