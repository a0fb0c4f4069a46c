/* Function IDs and error codes of the visibility orbit helpers. */
#ifndef KV_SEGMENTS_IDS_H
#define KV_SEGMENTS_IDS_H

namespace kelvo::kv {

namespace osf_sdf_step { // KV_Compute_OSF_SDF_step
inline constexpr long kId = 11;
enum Code : long { kStopBeforeStart = 0, kMlstValidity = 1 /* warning */, kCount };
} // namespace osf_sdf_step

namespace segments_adjust { // KV_Zonevistime_segments_adjust
inline constexpr long kId = 65;
enum Code : long { kValidity = 0, kMemory = 1, kCount };
} // namespace segments_adjust

namespace previous_anx_rof { // KV_Compute_previous_ANX_for_ROF
inline constexpr long kId = 88;
enum Code : long {
    kInitMko = 0,
    kPredictMko = 1,
    kNoAnx = 2,
    kRadec = 3,
    kChangeCs = 4,
    kTime = 5,
    kCount
};
} // namespace previous_anx_rof

namespace orbit_information { // KV_Compute_orbit_information
inline constexpr long kId = 89;
enum Code : long { kOrbitInfo = 0, kFallback = 1, kCount };
} // namespace orbit_information

} // namespace kelvo::kv

#endif
