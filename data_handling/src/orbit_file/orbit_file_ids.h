/* Function IDs and error codes of the orbit file family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_ORBIT_FILE_IDS_H
#define KD_ORBIT_FILE_IDS_H

namespace kelvo::kd {

namespace read_orbit_file { // kd_read_orbit_file
inline constexpr long kId = 19;
enum Code : long {
    kRead = 0,             // Error in reading file
    kNoVariableHeader = 1, // Variable header not found
    kFirstInRange = 2,     // Error in getting the first element inside the input range
    kMemory = 3,           // Error allocating memory
    kInternal = 4,         // Internal Error # 1
    kReadData = 5,         // Error while reading data
    kGapError = 6,         // Gap found between OSV
    kNoRefFrame = 7,       // warning: Ref_Frame tag is missing. Roraz Fixed assumed.
    kNoTimeRef = 8,  // warning: Time_Reference tag is missing. Input time_ref parameter assumed.
    kRepeated = 9,   // warning: Repeated OSVs found
    kGap = 10,       // warning: Gap found between OSV
    kGoingBack = 11, // warning: Going back OSVs found
    kOrbitInconsistent = 12, // warning: Inconsistency in orbit number found
    kLongGap = 13, // warning: Time gap between OSV's larger than 300s detected (may lead to
                   // insufficient accuracy in case of highly eccentric MEO)
    kCount
};
} // namespace read_orbit_file

namespace get_limits { // KD_Get_limits_fpo_osv
inline constexpr long kId = 21;
enum Code : long {
    kBlockType = 0,     // Wrong Data_Block type
    kElement = 1,       // Error reading element: %s
    kTimeOrbitFlag = 2, // Time-Orbit flag is not correct
    kOrbitRange = 3,    // Error in getting orbit range limits
    kTimeRange = 4,     // Error in getting time range limits
    kCount
};
} // namespace get_limits

namespace get_orbit_limits { // KD_Get_orbit_limits_fpo_osv
inline constexpr long kId = 22;
enum Code : long {
    kElement = 0,    // Error reading element: %s
    kOutOfRange = 1, // Input orbit range out of data range
    kInternal = 2,   // Internal Error # 1
    kCount
};
} // namespace get_orbit_limits

namespace get_time_limits { // KD_Get_time_limits_fpo_osv
inline constexpr long kId = 23;
enum Code : long {
    kTimeRefId = 0,  // Time reference ID is not correct
    kElement = 1,    // Error reading element: %s
    kDateFormat = 2, // Incorrect date format in element: %s
    kOutOfRange = 3, // Input time range out of data range
    kInternal = 4,   // Internal Error # 1
    kCount
};
} // namespace get_time_limits

namespace read_osv { // KD_Read_osv
inline constexpr long kId = 24;
enum Code : long {
    kElement = 0,           // Error reading XML element: %s
    kDateFormat = 1,        // Incorrect date format in element: %s
    kGapError = 2,          // Gap found after OSV no. %ld
    kRepeated = 3,          // warning: Repeated OSV found at OSV no. %ld
    kGap = 4,               // warning: Gap found at OSV no. %ld
    kTimeBack = 5,          // warning: Time going back at OSV no. %ld
    kOrbitInconsistent = 6, // warning: Orbit number is not consistent at OSV no. %ld
    kLongGap = 7, // warning: Time gap between OSV's larger than 300s detected (may lead to
                  // insufficient accuracy in case of highly eccentric MEO)
    kCount
};
} // namespace read_osv

namespace osv_time { // KD_Osv_get_time
inline constexpr long kId = 105;
enum Code : long {
    kElement = 0,    // Error reading XML element: %s
    kDateFormat = 1, // Incorrect date format in element: %s
    kCount
};
} // namespace osv_time

namespace read_state_vector { // KD_Read_state_vector
inline constexpr long kId = 106;
enum Code : long {
    kElement = 0, // Error reading XML element: %s
    kCount
};
} // namespace read_state_vector

} // namespace kelvo::kd

#endif
