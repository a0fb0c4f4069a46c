/* Function IDs and error codes of the simplified Roraz-fixed change and the
 * quasi-Roraz-fixed state built on it. */
#ifndef KL_SIM_FRAMES_IDS_H
#define KL_SIM_FRAMES_IDS_H

namespace kelvo::kl {

namespace change_cs_sim { // KL_Change_CoordinateSystem_Sim
inline constexpr long kId = 71;
enum Code : long {
    kBadTime = 0,
    kBadInputFrame = 1,
    kBadOutputFrame = 2,
    kDateOutOfRange = 3,
    kTimeNotInit = 4,
    kPolarMotion = 5,
    kCount
};
} // namespace change_cs_sim

namespace ef_to_qef { // KL_EF_to_QEF
inline constexpr long kId = 72;
enum Code : long { kChangeFailed = 0, kSimChangeFailed = 1, kCount };
} // namespace ef_to_qef

} // namespace kelvo::kl

#endif
