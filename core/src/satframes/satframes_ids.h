/* Function IDs and error codes of the satellite-relative frames. */
#ifndef KL_SATFRAMES_IDS_H
#define KL_SATFRAMES_IDS_H

namespace kelvo::kl {

namespace sr_cs { // KL_Sr_Cs
inline constexpr long kId = 13;
enum Code : long { kParallelVectors = 0, kLockFailed = 1, kCount };
} // namespace sr_cs

namespace aocs { // KL_AOCS_kelvo
inline constexpr long kId = 15;
enum Code : long { kNoTrueLatitude = 0, kCount };
} // namespace aocs

namespace cs_rotation { // KL_CS_Rotation
inline constexpr long kId = 17;
enum Code : long { kAmbiguousAngles = 0, kCount };
} // namespace cs_rotation

namespace sr_cs_aocs { // KL_Sr_Cs_Aocs (table name KL_Sr_Cs)
inline constexpr long kId = 18;
enum Code : long { kNoFrame = 0, kLockFailed = 1, kCount };
} // namespace sr_cs_aocs

namespace srar_cs { // kl_srar_cs
inline constexpr long kId = 19;
enum Code : long {
    kNoFrame = 0,
    kInternalError = 1,
    kLockFailed = 2,
    kAmbiguousAngles = 3,
    kCount
};
} // namespace srar_cs

} // namespace kelvo::kl

#endif
