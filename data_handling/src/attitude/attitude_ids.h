/* Function IDs and error codes of the attitude family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_ATTITUDE_IDS_H
#define KD_ATTITUDE_IDS_H

namespace kelvo::kd {

namespace read_att { // kd_read_att
inline constexpr long kId = 39;
enum Code : long {
    kParser = 0,   // Error initializing parser to read the file
    kElement = 1,  // Error reading element: %s
    kFileType = 2, // Wrong file type
    kNavigate = 3, // Error navigating through the file
    kDataType =
        4, // Wrong attitude data type. Only "Quaternions" and "Attitude_Angles_Data" allowed
    kInconsistent = 5, // Inconsistent values for <Attitude_Data_Type> and the list of attitude data
    kRecordCount = 6,  // Wrong number of records in the list
    kFrame = 7,        // Wrong parameter in "Reference_Frame" or in "Inertial_Ref_Frame"
    kList = 8,         // Error reading attitude data list
    kTime = 9,         // Error converting ascii date to processing
    kMemory = 10,      // Error allocating memory
    kClose = 11,       // Could not close the file
    kTimeRef = 12,  // Wrong time reference for element n. %ld. All time references should be equal
    kModulus = 13,  // Quaternion modulus out of limits. Check list element n. %ld
    kAngle = 14,    // Angle out of limits. Check list element n. %ld
    kMaxGap = 15,   // Maximum Gap value must be positive
    kObsolete = 16, // warning: Obsolete tag found: %s
    kCount
};
} // namespace read_att

namespace attitude_file_decimate { // kd_attitude_file_decimate
inline constexpr long kId = 40;
enum Code : long {
    kMemory = 0, // Error allocating memory
    kGap = 1,    // warning: The time difference between 2 consecutive records is greater than twice
                 // input time decimation delta
    kValidity = 2, // Error computing validity interval
    kNotUtc =
        3, // warning: Attitude record reference not UTC. UTC Validity interval computed extending
           // one minute or more (rounded to have exact number of minutes) every end of interval
    kCount
};
} // namespace attitude_file_decimate

} // namespace kelvo::kd

#endif
