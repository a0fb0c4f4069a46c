/* Function IDs and error codes of the common family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_COMMON_IDS_H
#define KD_COMMON_IDS_H

namespace kelvo::kd {

namespace find_kw { // KD_Find_kw
inline constexpr long kId = 8;
enum Code : long {
    kNotOpen = 0, // File has not been opened while searching keyword
    kEof = 1,     // EOF reached while searching keyword
    kCount
};
} // namespace find_kw

namespace decode_line { // KD_Decode_line
inline constexpr long kId = 9;
enum Code : long {
    kTimeConversion = 0, // Error changing time format or reference
    kCannotDecode = 1,   // Cannot decode state vector from file
    kCount
};
} // namespace decode_line

namespace read_quotes { // KD_Read_quotes
inline constexpr long kId = 10;
enum Code : long {
    kNoOpeningQuote = 0, // Error calling "KO_Find_Kw" or " (double quotes) not found
    kTooLong = 1,        // Text between quotes too long
    kNoClosingQuote = 2, // Ending double quotes (") not found
    kCount
};
} // namespace read_quotes

namespace get_proc_time { // KD_Get_proc_time
inline constexpr long kId = 11;
enum Code : long {
    kBadFormat = 0, // Invalid Time format
    kCount
};
} // namespace get_proc_time

namespace read_file { // KD_Read_file
inline constexpr long kId = 12;
enum Code : long {
    kBadType = 0, // Invalid data type
    kElement = 1, // Error reading value for element: %s
    kCount
};
} // namespace read_file

namespace get_relative_path { // KD_Get_relative_path
inline constexpr long kId = 14;
enum Code : long {
    kMemory = 0, // Memorry allocation error
    kCount
};
} // namespace get_relative_path

namespace detect_swath_file_type { // KD_Detect_swath_file_type
inline constexpr long kId = 15;
enum Code : long {
    kNotSwath = 0, // Input file %s is not a swath file
    kCount
};
} // namespace detect_swath_file_type

namespace kw_exists_in_file { // KD_Kw_exists_in_file
inline constexpr long kId = 16;
enum Code : long {
    kNotOpen = 0, // File has not been opened while searching keyword
    kCount
};
} // namespace kw_exists_in_file

namespace check_osv_read_config { // KD_Check_OSV_read_config
inline constexpr long kId = 133;
enum Code : long {
    kTimeMode = 0,         // Wrong time mode in configuration
    kTimeRef = 1,          // Wrong time reference in configuration
    kExtensionType = 2,    // Wrong extension type in configuration
    kExtensionCount = 3,   // Wrong number of OSVs to extend in configuration
    kExtensionSeconds = 4, // Wrong number of seconds for OSV extension interval in configuration
    kCount
};
} // namespace check_osv_read_config

} // namespace kelvo::kd

#endif
