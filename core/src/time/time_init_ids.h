/* Function IDs and error codes of the time initialisation, correlations, arithmetic, on-board and
 * CUC times of the KELVO_LIB module: the names that its code stores and its message rows carry. */
#ifndef KL_TIME_INIT_IDS_H
#define KL_TIME_INIT_IDS_H

namespace kelvo::kl {

namespace ref_init_check { // KL_Time_ref_init_check_inputs
inline constexpr long kId = 73;
enum Code : long {
    kTaiTimeOutRange = 0,       // TAI time is out of range
    kUtcTimeOutRange = 1,       // UTC time is out of range
    kUt1TimeOutRange = 2,       // UT1 time is out of range
    kGpsTimeOutRange = 3,       // GPS time is out of range
    kAbsoluteOrbitNegative = 4, // Absolute orbit number is negative
    kElapsedTimeSinceAnx = 5,   // Elapsed time since ANX is negative
    kOrbitDurationNegative = 6, // Orbit duration is negative
    kAnxTimeBiggerOrbit = 7,    // ANX time is bigger than orbit duration
    kCount
};
} // namespace ref_init_check

namespace ref_init_file_check { // KL_Time_ref_init_file_check_inputs
inline constexpr long kId = 74;
enum Code : long {
    kTimeModelId = 0,                 // Time model ID is not correct
    kNonPositiveDataFiles = 1,        // Non-positive number of data files
    kFileNames = 2,                   // Incorrect file names
    kTimeInitModeId = 3,              // Time init mode ID is not correct
    kTimeReferenceId = 4,             // Time reference ID is not correct
    kReferenceStartTimeOut = 5,       // Reference start time out of limits
    kReferenceEndTimeOut = 6,         // Reference end time out of limits
    kReferenceTimeRange = 7,          // Wrong reference time range
    kReferenceStartOrbitNegative = 8, // Reference start orbit is negative
    kReferenceEndOrbitNegative = 9,   // Reference end orbit is negative
    kReferenceOrbitRange = 10,        // Wrong reference orbit range
    kTimeInitModeOption = 11,         // Time init mode option not enabled for file
    kCount
};
} // namespace ref_init_file_check

namespace load_orbit_file_list { // KL_Load_orbit_file_list
inline constexpr long kId = 88;
enum Code : long {
    kLoadingDorisFiles = 0,   // Error loading DORIS Files
    kLoadingPofFiles = 1,     // Error loading POF Files
    kLoadingUserOsvFiles = 2, // Error loading USER OSV Files
    kLoadingSp3Files = 3,     // Error loading SP3 Files
    kLoadingOemFiles = 4,     // Error loading OEM Files
    kLoadingFroFiles = 5,     // Error loading FRO Files
    kLoadingOrbitFiles = 6,   // Error loading Orbit Files
    kCount
};
} // namespace load_orbit_file_list

namespace load_doris { // KL_Load_doris_orbit_file_list
inline constexpr long kId = 89;
enum Code : long {
    kInputTimeReferenceUtc = 0, // Input time reference should be UTC for DORIS Navigator files
    kReadingFile = 1,           // Error reading file: %s
    kNoDataReadRequested = 2,   // No data was read for the requested initialization range
    kNoRecordsReadFile = 3,     // No records read from the file %s
    kCount
};
} // namespace load_doris

namespace load_sp3 { // KL_Load_sp3_orbit_file_list
inline constexpr long kId = 90;
enum Code : long {
    kReadingFile = 0,         // Error reading file: %s
    kMemory = 1,              // Memory allocation error
    kNoDataReadRequested = 2, // No data was read for the requested initialization range
    kNoRecordsReadFile = 3,   // No records read from the file %s
    kFilesDoNotHave = 4,      // The files do not have the same set of satellites
    kSp3SatelliteIdThere = 5, // Wrong SP3 satellite id. There are only %ld satellites in file
    kConvertingSp3TimeReference = 6, // Error converting to SP3 time reference
    kCount
};
} // namespace load_sp3

namespace load_oem { // KL_Load_oem_orbit_file_list
inline constexpr long kId = 91;
enum Code : long {
    kReadingFile = 0,                // Error reading file: %s
    kNoDataReadRequested = 1,        // No data was read for the requested initialization range
    kNoRecordsReadFile = 2,          // No records read from the file %s
    kConvertingOemTimeReference = 3, // Error converting to OEM time reference
    kCount
};
} // namespace load_oem

namespace load_default { // KL_Load_default_orbit_file_list
inline constexpr long kId = 92;
enum Code : long {
    kReadingFile = 0,         // Error reading file: %s
    kNoDataReadRequested = 1, // No data was read for the requested initialization range
    kNoRecordsReadFile = 2,   // No records read from the file %s
    kCount
};
} // namespace load_default

namespace overlapping { // KL_Overlapping_Files
inline constexpr long kId = 93;
enum Code : long {
    kMemory = 0, // Memory allocation error
    kCount
};
} // namespace overlapping

namespace bulb_a { // KL_bulb_create_a
inline constexpr long kId = 94;
enum Code : long {
    kInputBulletinsBNot = 0, // Input Bulletins B and A are not compatible. The gap between them is
                             // bigger than one month
    kInputBulletinsBNotCompatible = 1, // Input Bulletins B and A are not compatible. The overlap
                                       // between the 2 files is not correct
    kMemory = 2,                       // Memory allocation error
    kCount
};
} // namespace bulb_a

namespace bulb_b { // KL_bulb_create_b
inline constexpr long kId = 95;
enum Code : long {
    kMemory = 0, // Memory allocation error
    kCount
};
} // namespace bulb_b

namespace bulb_b_old { // KL_bulb_create_b_old
inline constexpr long kId = 96;
enum Code : long {
    kMemory = 0, // Memory allocation error
    kCount
};
} // namespace bulb_b_old

namespace load_iers { // KL_Load_iers_list
inline constexpr long kId = 97;
enum Code : long {
    kTimeModelId = 0,          // Time model ID is not correct
    kFileDoesNotExist = 1,     // File does not exist: %s
    kTimeTableEmptyFormat = 2, // Time table is empty or has wrong format: %s
    kTimeRangeFileOutside = 3, // Time range from file is outside input range
    kMemory = 4,               // Memory allocation error
    kReadingFile = 5,          // Error reading file: %s
    kInputIersBulletinsInitialization =
        6,                              // Input IERS Bulletins and initialization mode incompatible
    kLoadingIersData = 7,               // Error loading IERS data
    kCreationBulbArrayBulletin = 8,     // Error creation bulb array from bulletin type A
    kCreationBulbArrayBulletinType = 9, // Error creation bulb array from bulletin type B
    kCreationBulbArrayBulletinTypeB = 10, // Error creation bulb array from bulletin type B OLD
    kCount
};
} // namespace load_iers

namespace sp3_time_conv { // KL_SP3_time_conv
inline constexpr long kId = 98;
enum Code : long {
    kInputTimeReferenceId = 0,  // Input time reference ID is not correct
    kInputSp3TimeReference = 1, // Input SP3 time reference ID is not correct
    kConvertingTimes = 2,       // Error converting times
    kCount
};
} // namespace sp3_time_conv

namespace oem_time_conv { // KL_OEM_time_conv
inline constexpr long kId = 99;
enum Code : long {
    kInputTimeReferenceId = 0,  // Input time reference ID is not correct
    kInputOemTimeReference = 1, // Input OEM time reference ID is not correct
    kConvertingTimes = 2,       // Error converting times
    kCount
};
} // namespace oem_time_conv

namespace time_add { // kl_time_add
inline constexpr long kId = 124;
enum Code : long {
    kProcessingFormatId = 0,      // Processing format ID is not correct
    kTimeReferenceId = 1,         // Time reference ID is not correct
    kInputProcessingTimeOut = 2,  // Input processing time is out of range
    kOutputProcessingTimeOut = 3, // Output processing time is out of range
    kCount
};
} // namespace time_add

namespace time_diff { // kl_time_diff
inline constexpr long kId = 125;
enum Code : long {
    kProcessingFormatId = 0,   // Processing format ID is not correct
    kTimeReferenceId = 1,      // Time reference ID is not correct
    kInputProcessingTime1 = 2, // Input processing time #1 is out of range
    kInputProcessingTime2 = 3, // Input processing time #2 is out of range
    kCount
};
} // namespace time_diff

namespace obt_to_time { // kl_time_obt_to_time
inline constexpr long kId = 126;
enum Code : long {
    kSatelliteId = 0,                      // Satellite ID is not correct
    kProcessingFormatId = 1,               // Processing format ID is not correct
    kStructureInconsistentSatelliteId = 2, // Structure inconsistent with Satellite ID
    kInputReferenceTimeOut = 3,            // Input reference time is out of range
    kNoObtDefinedSatellite = 4,            // No OBT defined for this satellite ID
    kObtReferenceTimeOut = 5,              // OBT at reference time is out of allowed range
    kPeriodBoardClockNull = 6,             // Period of the On-Board clock is null
    kOutputTimeOutRange = 7,               // Output time is out of range
    kCount
};
} // namespace obt_to_time

namespace time_to_obt { // kl_time_time_to_obt
inline constexpr long kId = 127;
enum Code : long {
    kSatelliteId = 0,                      // Satellite ID is not correct
    kProcessingFormatId = 1,               // Processing format ID is not correct
    kStructureInconsistentSatelliteId = 2, // Structure inconsistent with Satellite ID
    kInputTimeOutRange = 3,                // Input time is out of range
    kInputReferenceTimeOut = 4,            // Input reference time is out of range
    kNoObtDefinedSatellite = 5,            // No OBT defined for this satellite ID
    kObtReferenceTimeOut = 6,              // OBT at reference time is out of allowed range
    kPeriodBoardClockNull = 7,             // Period of the On-Board clock is null
    kCount
};
} // namespace time_to_obt

namespace leap_info { // kl_time_get_leap_second_info
inline constexpr long kId = 128;
enum Code : long {
    kOutputAsciiFormatId = 0,             // Output ascii format ID is not correct
    kAddingTimesProcessingFormat = 1,     // Error in adding times in Processing format
    kConvertingProcessingAsciiFormat = 2, // Error in converting from Processing to ASCII format
    kTimeReferenceNotInitialised = 3,     // Time Reference not initialised
    kCount
};
} // namespace leap_info

namespace ref_init_file { // kl_time_ref_init_file
inline constexpr long kId = 129;
enum Code : long {
    kTimeModelId = 0,                 // Time model ID is not correct
    kNonPositiveDataFiles = 1,        // Non-positive number of data files
    kFileNames = 2,                   // Incorrect file names
    kTimeInitModeId = 3,              // Time init mode ID is not correct
    kTimeReferenceId = 4,             // Time reference ID is not correct
    kReferenceStartTimeOut = 5,       // Reference start time out of limits
    kReferenceEndTimeOut = 6,         // Reference end time out of limits
    kReferenceTimeRange = 7,          // Wrong reference time range
    kReferenceStartOrbitNegative = 8, // Reference start orbit is negative
    kReferenceEndOrbitNegative = 9,   // Reference end orbit is negative
    kReferenceOrbitRange = 10,        // Wrong reference orbit range
    kFileDoesNotExist = 11,           // File does not exist: %s
    kTimeTableEmptyFormat = 12,       // Time table is empty or has wrong format: %s
    kTimeRangeFileOutside = 13,       // Time range from file is outside input range
    kOrbitRangeFileOutside = 14,      // Orbit range from file is outside input range
    kMemory = 15,                     // Memory allocation error
    kReadingFile = 16,                // Error reading file: %s
    kTimeReferenceIdAlready = 17,     // Time reference ID is already initialized
    kNotFindOutInput = 18,            // Could not find out the input file types
    kInputFileType = 19,              // The input file type is not correct
    kInputTimeReferenceUtc = 20, // Input time reference should be UTC for DORIS Navigator files
    kLoadingOrbitFiles = 21,     // Error loading orbit files
    kOsfFileAdmittedInitialisation =
        22,                   // Only one OSF file is admitted for this initialisation mode
    kTimeInitModeOption = 23, // Time init mode option not enabled for file
    kInputIersBulletinsInitialization =
        24,                     // Input IERS Bulletins and initialization mode incompatible
    kNotComputeLeapSecond = 25, // Could not compute leap second
    kLoadingIersData = 26,      // Error loading IERS data
    kCount
};
} // namespace ref_init_file

namespace ref_init { // kl_time_ref_init
inline constexpr long kId = 130;
enum Code : long {
    kTaiTimeOutRange = 0,        // TAI time is out of range
    kUtcTimeOutRange = 1,        // UTC time is out of range
    kUt1TimeOutRange = 2,        // UT1 time is out of range
    kGpsTimeOutRange = 3,        // GPS time is out of range
    kAbsoluteOrbitNegative = 4,  // Absolute orbit number is negative
    kElapsedTimeSinceAnx = 5,    // Elapsed time since ANX is negative
    kOrbitDurationNegative = 6,  // Orbit duration is negative
    kAnxTimeBiggerOrbit = 7,     // ANX time is bigger than orbit duration
    kMemory = 8,                 // Memory allocation error
    kTimeReferenceIdAlready = 9, // Time reference ID is already initialized
    kCount
};
} // namespace ref_init

namespace id_init { // kl_time_id_init
inline constexpr long kId = 132;
enum Code : long {
    kTimeReferenceIdAlready = 0,      // Time reference ID is already initialized
    kTimeModelId = 1,                 // Time model ID is not correct
    kTimeInitModeId = 2,              // Time init mode ID is not correct
    kTimeReferenceId = 3,             // Time reference ID is not correct
    kReferenceStartTimeOut = 4,       // Reference start time out of limits
    kReferenceEndTimeOut = 5,         // Reference end time out of limits
    kReferenceTimeRange = 6,          // Wrong reference time range
    kReferenceStartOrbitNegative = 7, // Reference start orbit is negative
    kReferenceEndOrbitNegative = 8,   // Reference end orbit is negative
    kReferenceOrbitRange = 9,         // Wrong reference orbit range
    kNoDataInputStructures = 10,      // No data in the input structures
    kInputDataStructureContains = 11, // input data structure contains data for diferent file types
    kMemory = 12,                     // Memory allocation error
    kNoDataInputStructure =
        13, // No data in the input structure for the requested initialization range
    kTryingInitializeTimeId = 14,     // Error trying to initialize the time_id
    kMergingInputSetFiles = 15,       // Error merging the input set of files
    kInputTimeModelInconsistent = 16, // Input Time model is inconsistent with the data file type
    kInputDataTypeKl =
        17, // Incorrect input data type. It should be KL_FILE_DATA or KL_TIME_CORRELATIONS_DATA
    kTimeInitModeOption = 18, // Time init mode option not enabled for file
    kOsfFileAdmittedInitialisation =
        19,                    // Only one OSF file is admitted for this initialisation mode
    kInvalidDataTypeFile = 20, // Invalid data type or file type or bulletin type. Time mode can not
                               // be automatically detected.
    kLoadingIersList = 21,     // Error loading IERS list
    kCount
};
} // namespace id_init

namespace load_init_list { // KL_Load_init_list
inline constexpr long kId = 133;
enum Code : long {
    kInputTimeReferenceUtc = 0, // Input time reference should be UTC for DORIS Navigator files
    kMemory = 1,                // Memory allocation error
    kNoDataInputStructure =
        2, // No data in the input structure for the requested initialization range
    kGapBetweenTwoConsecutive = 3, // Gap between two consecutive files is too big
    kNoRecordsReadFile = 4,        // No records read from the file #%ld
    kSp3SatelliteIdThere = 5,      // Wrong SP3 satellite id. There are only %ld satellites in file
    kCount
};
} // namespace load_init_list

namespace time_corr_init { // KL_Time_corr_init
inline constexpr long kId = 134;
enum Code : long {
    kMemory = 0,               // Memory allocation error
    kNotComputeLeapSecond = 1, // Could not compute leap second
    kCount
};
} // namespace time_corr_init

namespace current_time { // kl_time_current_time
inline constexpr long kId = 145;
enum Code : long {
    kGettingSystemTime = 0,     // Error getting system time
    kChangingTimeReference = 1, // Error changing time reference
    kLock = 2,                  // Could not lock other execution threads
    kUnlock = 3,                // Could not unlock other execution threads
    kCount
};
} // namespace current_time

namespace cuc_to_processing { // kl_time_cuc_to_processing
inline constexpr long kId = 167;
enum Code : long {
    kCucConfiguration = 0, // Error in CUC configuration
    kGettingCucPField = 1, // Error getting CUC P field data
    kGettingCucEpoch = 2,  // Error getting CUC epoch
    kCount
};
} // namespace cuc_to_processing

namespace processing_to_cuc { // kl_time_processing_to_cuc
inline constexpr long kId = 168;
enum Code : long {
    kCucConfiguration = 0,           // Error in CUC configuration
    kGettingCucEpoch = 1,            // Error getting CUC epoch
    kCucEpochPreviousProcessing = 2, // CUC epoch must be previous to processing input date
    kComputingPField = 3,            // Error computing P-field
    kCount
};
} // namespace processing_to_cuc

namespace cuc_epoch { // KL_Get_CUC_processing_epoch
inline constexpr long kId = 169;
enum Code : long {
    kConvertingDifferentTimeReference = 0, // Error converting to different time reference
    kCount
};
} // namespace cuc_epoch

namespace cuc_check { // KL_Cuc_check_inputs
inline constexpr long kId = 170;
enum Code : long {
    kTimeIdNotInitialized = 0, // Time id not initialized
    kCucType = 1,              // Wrong CUC type
    kOctets = 2,               // Wrong number of octets
    kCucEpochType = 3,         // Wrong CUC epoch type
    kTimeReference = 4,        // Wrong time reference
    kCount
};
} // namespace cuc_check

namespace cuc_p_decode { // KL_Cuc_get_data_from_P_field
inline constexpr long kId = 171;
enum Code : long {
    kEpochCodePField = 0, // Epoch code in P-field not valid
    kCount
};
} // namespace cuc_p_decode

namespace cuc_p_encode { // KL_Cuc_compute_P_field
inline constexpr long kId = 172;
enum Code : long {
    kInputEpochValid = 0, // Input epoch not valid
    kCount
};
} // namespace cuc_p_encode

} // namespace kelvo::kl

#endif
