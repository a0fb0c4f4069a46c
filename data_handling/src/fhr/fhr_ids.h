/* Function IDs and error codes of the fhr family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_FHR_IDS_H
#define KD_FHR_IDS_H

namespace kelvo::kd {

namespace read_fhr { // kd_read_fhr
inline constexpr long kId = 17;
enum Code : long {
    kOpen = 0,  // Could not open the file
    kRead = 1,  // Error reading the fixed header
    kRoffs = 2, // Error getting roffs value from fixed header
    kClose = 3, // Error closing the file
    kCount
};
} // namespace read_fhr

namespace write_fhr { // KD_Write_fhr
inline constexpr long kId = 87;
enum Code : long {
    kCreate = 0, // Cannot create the fixed header
    kItems = 1,  // Error writing the fixed header
    kRoffs = 2,  // Error writing the roffs version in the header
    kCount
};
} // namespace write_fhr

} // namespace kelvo::kd

#endif
