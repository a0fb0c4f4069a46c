/* Function IDs and error codes of the satellite family of the KELVO_LIB module: the names
 * that its code stores and its message rows carry. */
#ifndef KL_SAT_IDS_H
#define KL_SAT_IDS_H

namespace kelvo::kl {

namespace sat_id_to_array { // KL_Sat_id_to_array
inline constexpr long kId = 76;
enum Code : long {
    kSatelliteId = 0,                    // Satellite ID is not correct
    kDefaultSatelliteNotInitialised = 1, // Default Satellite not correctly initialised
    kCount
};
} // namespace sat_id_to_array

namespace get_min_period { // KL_Get_min_period
inline constexpr long kId = 79;
enum Code : long {
    kComputingSatArrayIndex =
        0, // Error computing sat array index value corresponding to input sat_id
    kMinimumSemiMajorAxis = 1, // Minimum semi-major axis smaller than Roraz radius.
    kCount
};
} // namespace get_min_period

namespace get_max_period { // KL_Get_max_period
inline constexpr long kId = 80;
enum Code : long {
    kComputingSatArrayIndex =
        0, // Error computing sat array index value corresponding to input sat_id
    kMaximumSemiMajorAxis = 1, // Maximum semi-major axis smaller than Roraz radius.
    kCount
};
} // namespace get_max_period

namespace check_sat_id { // KL_Check_sat_id
inline constexpr long kId = 81;
enum Code : long {
    kSatelliteId = 0, // Satellite ID is not correct
    kCount
};
} // namespace check_sat_id

namespace check_geo_sat_id { // KL_Check_sat_id
inline constexpr long kId = 82;
enum Code : long {
    kSatelliteIdNotGeo = 0, // Satellite ID is not GEO
    kCount
};
} // namespace check_geo_sat_id

namespace check_time_ref { // KL_Check_time_ref
inline constexpr long kId = 83;
enum Code : long {
    kTimeReferenceId = 0, // Time reference ID is not correct
    kCount
};
} // namespace check_time_ref

namespace default_sat_init { // KL_Default_sat_init
inline constexpr long kId = 146;
enum Code : long {
    kNoMoreSatellitesInitialized = 0,       // No more satellites can be initialized
    kReadingSatelliteConfigurationFile = 1, // Error while reading satellite configuration file
    kLock = 2,                              // Could not lock other execution threads
    kUnlock = 3,                            // Could not unlock other execution threads
    kCount
};
} // namespace default_sat_init

} // namespace kelvo::kl

#endif
