/* Function IDs and error codes of the doris header family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_DORIS_HEADER_IDS_H
#define KD_DORIS_HEADER_IDS_H

namespace kelvo::kd {

namespace read_doris_header { // kd_read_doris_header
inline constexpr long kId = 26;
enum Code : long {
    kNoName = 0,  // DORIS level 0 filename not supplied
    kOpen = 1,    // DORIS Level 0 file cannot be open
    kKeyword = 2, // Could not find keyword: %s
    kValue = 3,   // Error reading DORIS data for keyword: %s
    kCount
};
} // namespace read_doris_header

namespace read_doris_control_file { // kd_read_doris_control_file
inline constexpr long kId = 27;
enum Code : long {
    kOpen = 0,      // Error opening Control File: %s
    kElement = 1,   // Error reading file element: %s
    kTime = 2,      // Error converting processing time to ascii
    kListCount = 3, // Error reading "count" attribute for the list
    kMemory = 4,    // Memory allocation error
    kCount
};
} // namespace read_doris_control_file

} // namespace kelvo::kd

#endif
