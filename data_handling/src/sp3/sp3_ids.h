/* Function IDs and error codes of the sp3 family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_SP3_IDS_H
#define KD_SP3_IDS_H

namespace kelvo::kd {

namespace read_sp3 { // kd_read_sp3
inline constexpr long kId = 124;
enum Code : long {
    kOpen = 0,        // Error opening file %s
    kReadLine = 1,    // Error reading line number %ld
    kVersion = 2,     // Wrong file version number: %s
    kFileType = 3,    // Wrong file type found: %s
    kProcTime = 4,    // Error getting processing time
    kSatId = 5,       // Wrong sat identifier in string: %s
    kMemory = 6,      // Error allocating memory
    kSatCount = 7,    // Wrong number of satellite identifiers found
    kAccuracy = 8,    // Wrong accuracy in line: %ld
    kTimeSystem = 9,  // Wrong time system: %s
    kDescriptor = 10, // Wrong file descriptor: %s
    kConfig = 11,     // Wrong reading configuration
    kTimeBack = 12,   // Time going back warning
    kRepeated = 13,   // Repeated OSV found
    kWindow = 14,     // Error fitting the OSV array to the requested time interval
    kTimeRef = 15,    // Configuration time reference is different from file time system
    kMetadata = 16,   // Error reading metadata
    kEpochs = 17,     // Error reading epochs
    kCount
};
} // namespace read_sp3

namespace short_array { // KD_Short_Array
inline constexpr long kId = 132;
enum Code : long {
    kNotCovered = 0, // KD_Short_ArrayThe input file does not cover user required time interval
    kMemory = 1,     // KD_Short_ArrayError in memory assignation
    kFewerBefore =
        2, // KD_Short_ArrayLess OSVs than requested extension added at the begining of the OSV list
    kFewerAfter =
        3, // KD_Short_ArrayLess OSVs than requested extension added at the end of the OSV list
    kStartsBefore = 4, // KD_Short_ArrayExtended OSV interval starts before first OSV in file
    kEndsAfter = 5,    // KD_Short_ArrayExtended OSV interval ends after last OSV in file
    kCount
};
} // namespace short_array

namespace set_sat_ids { // KD_Set_satellite_identifiers
inline constexpr long kId = 138;
enum Code : long {
    kSatId = 0, // KD_Set_satellite_identifiersWrong sat identifier in string: %s
    kCount
};
} // namespace set_sat_ids

namespace sp3_line1 { // KD_Read_sp3_metadata_line1
inline constexpr long kId = 139;
enum Code : long {
    kReadLine = 0, // KD_Read_sp3_metadata_line1Error reading line number %ld
    kVersion = 1,  // KD_Read_sp3_metadata_line1Wrong file version number: %s
    kFileType = 2, // KD_Read_sp3_metadata_line1Wrong file type found: %s
    kProcTime = 3, // KD_Read_sp3_metadata_line1Error getting processing time
    kCount
};
} // namespace sp3_line1

namespace sp3_line2 { // KD_Read_sp3_metadata_line2
inline constexpr long kId = 140;
enum Code : long {
    kReadLine = 0, // KD_Read_sp3_metadata_line2Error reading line number %ld
    kCount
};
} // namespace sp3_line2

namespace sp3_extra_sat_ids { // KD_Read_sp3_metadata_extrasatids
inline constexpr long kId = 141;
enum Code : long {
    kReadLine = 0, // KD_Read_sp3_metadata_extrasatidsError reading line number %ld
    kSatId = 1,    // KD_Read_sp3_metadata_extrasatidsWrong sat identifier in string: %s
    kCount
};
} // namespace sp3_extra_sat_ids

namespace sp3_sat_accuracy { // KD_Read_sp3_metadata_satacc
inline constexpr long kId = 142;
enum Code : long {
    kReadLine = 0, // KD_Read_sp3_metadata_sataccError reading line number %ld
    kMemory = 1,   // KD_Read_sp3_metadata_sataccError allocating memory
    kAccuracy = 2, // KD_Read_sp3_metadata_sataccWrong accuracy in line: %ld
    kCount
};
} // namespace sp3_sat_accuracy

namespace sp3_fdtd { // KD_Read_sp3_metadata_fdtd
inline constexpr long kId = 143;
enum Code : long {
    kReadLine = 0,   // KD_Read_sp3_metadata_fdtdError reading line number %ld
    kAccuracy = 1,   // KD_Read_sp3_metadata_fdtdWrong accuracy in line: %ld
    kTimeSystem = 2, // KD_Read_sp3_metadata_fdtdWrong time system: %s
    kDescriptor = 3, // KD_Read_sp3_metadata_fdtdWrong file descriptor: %s
    kCount
};
} // namespace sp3_fdtd

namespace sp3_comments { // KD_Read_sp3_metadata_comments
inline constexpr long kId = 144;
enum Code : long {
    kReadLine = 0, // KD_Read_sp3_metadata_commentsError reading line number %ld
    kMemory = 1,   // KD_Read_sp3_metadata_commentsError allocating memory
    kCount
};
} // namespace sp3_comments

namespace sp3_tref_corr { // KD_Read_sp3_metadata_get_trefcorr
inline constexpr long kId = 145;
enum Code : long {
    kTimeRef = 0, // KD_Read_sp3_metadata_get_trefcorrConfiguration time reference is different from
                  // file time system
    kCount
};
} // namespace sp3_tref_corr

namespace sp3_epochs { // KD_Read_sp3_epochs
inline constexpr long kId = 146;
enum Code : long {
    kMemory = 0,   // KD_Read_sp3_epochsError allocating memory
    kReadLine = 1, // KD_Read_sp3_epochsError reading line number %ld
    kProcTime = 2, // KD_Read_sp3_epochsError getting processing time
    kRepeated = 3, // KD_Read_sp3_epochsRepeated OSV found for epoch no. %ld
    kTimeBack = 4, // KD_Read_sp3_epochsTime going back for epoch no. %ld
    kCount
};
} // namespace sp3_epochs

} // namespace kelvo::kd

#endif
