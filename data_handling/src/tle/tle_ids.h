/* Function IDs and error codes of the tle family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_TLE_IDS_H
#define KD_TLE_IDS_H

namespace kelvo::kd {

namespace read_tle { // kd_read_tle
inline constexpr long kId = 85;
enum Code : long {
    kOpen = 0,      // Could not open the TLE file %s
    kLine0 = 1,     // Wrong file format %s, line 0
    kLine1 = 2,     // Wrong file format %s, line 1
    kLine2 = 3,     // Wrong file format %s, line 2
    kMemory = 4,    // Error allocating memory
    kCatalogue = 5, // Wrong file format %s. Satellite number in line 1 and 2 should be equal
    kNoTle = 6,     // No TLE found in %s
    kChecksum1 = 7, // warning: Wrong file format %s, line 1. Wrong checksum value. TLE discarded
    kChecksum2 = 8, // warning: Wrong file format %s, line 2. Wrong checksum value. TLE discarded
    kCount
};
} // namespace read_tle

} // namespace kelvo::kd

#endif
