/* Function IDs and error codes of the doris family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_DORIS_IDS_H
#define KD_DORIS_IDS_H

namespace kelvo::kd {

namespace read_doris { // kd_read_doris
inline constexpr long kId = 25;
enum Code : long {
    kMemory = 0,         // Error in memory assignation
    kWrongTimeMode = 1,  // Wrong input parameter value: "time_mode"
    kStartAfterStop = 2, // Wrong time on input (start time after stop time)
    kOutOfLimits = 3,    // Wrong time on input (out of limits)
    kNoFileName = 4,     // DORIS level 0 filename not supplied
    kCannotOpen = 5,     // DORIS Level 0 file cannot be open
    kNoKeyword = 6,      // Could not find keyword: %s
    kBadKeywordData = 7, // Error reading DORIS data for keyword: %s
    kBadBinary = 8,      // Error reading DORIS binary data
    kBadTime = 9,        // Error changing time from ascii to processing
    kGapError = 10,      // Gap found reading DORIS level0 data
    kNotCovered = 11,    // DORIS file does not cover user required time interval
    kNoPackets = 12,     // DORIS Packets could not be identified
    kNoTimeRef = 13,     // warning: No time reference specified in DORIS file. Assuming TAI
    kNoOrbitNumber =
        14, // warning: No Orbit Number specified in DORIS file. Assuming orbit=1 for the 1st OSV
    kWrongCrc = 15,      // warning: Packet %ld has wrong CRC. Discarded
    kBadQuality = 16,    // warning: Packet %ld is invalid (bad quality). Discarded
    kCloseOsvs = 17,     // warning: Some OSVs closer than one microsecond have been discarded
    kGap = 18,           // warning: Gap found reading DORIS level0 data before package %ld
    kKeywordCheck = 19,  // Error checking if keyword exists
    kUnknownFormat = 20, // Input file recognized neither as Pelmar nor Tovane DORIS
    kCrcCap = 21, // warning: Maximum number of CRC warnings reached. No more will be reported
    kQualityCap =
        22, // warning: Maximum number of bad quality warnings reached. No more will be reported
    kNotConsecutive = 23, // warning: Packet %ld has a non consecutive sequence number
    kGoingBack = 24,   // warning: Packet %ld contains Orbit State vector repeated or going back in
                       // time. Discarded
    kNominalRate = 25, // warning: Packet %ld does not follow the nominal rate for DORIS OSVs.
    kCannotGuess = 26, // Could not guess DORIS type
    kGeoSequence = 27, // warning: GEO Packet %ld sequence number does not match previous EF and
                       // J2000 Packet seq number
    kCount
};
} // namespace read_doris

namespace read_ascii_header { // KD_Read_ascii_header
inline constexpr long kId = 100;
enum Code : long {
    kNoKeyword = 0,      // Could not find keyword: %s
    kBadKeywordData = 1, // Error reading DORIS data for keyword: %s
    kCount
};
} // namespace read_ascii_header

namespace copy_doris_osvs { // KD_copy_doris_osvs
inline constexpr long kId = 163;
enum Code : long {
    kNoOrbitNumber =
        0, // warning: Could not determine orbit number for record #%ld, computing based on anx
    kOrbitWarningCap =
        1, // warning: Maximum number of Orbit Number Warnings reached. No more will be reported.
    kMemory = 2, // Memory allocation error
    kCount
};
} // namespace copy_doris_osvs

} // namespace kelvo::kd

#endif
