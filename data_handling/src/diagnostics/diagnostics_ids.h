/* Function IDs and error codes of the diagnostics family, KELVO_DATA_HANDLING
 * module: the names that its code stores and its message rows carry. */
#ifndef KD_DIAGNOSTICS_IDS_H
#define KD_DIAGNOSTICS_IDS_H

namespace kelvo::kd {

namespace compute_diagnostics { // KD_Compute_Diagnostics
inline constexpr long kId = 129;
enum Code : long {
    kMemory = 0,  // Error alocating memory
    kEmpty = 1,   // The list of OSV records is empty. The diagnostics can not be computed.
    kTimeRef = 2, // Wrong time system. Only TAI, UTC, UT1 are allowed.
    kCount
};
} // namespace compute_diagnostics

namespace get_records_for_diagnostics { // KD_get_records_for_diagnostics
inline constexpr long kId = 130;
enum Code : long {
    kOrbit = 0,  // Error reading orbit file
    kType = 1,   // Wrong input file type. Only orbit files, doris files, OEM files or SP3 files are
                 // supported
    kDoris = 2,  // Error reading doris file
    kOem = 3,    // Error reading OEM file
    kSp3 = 4,    // Error reading SP3 file
    kMemory = 5, // Error allocating memory
    kCount
};
} // namespace get_records_for_diagnostics

namespace orbit_file_diagnostics { // kd_orbit_file_diagnostics
inline constexpr long kId = 131;
enum Code : long {
    kDetectError = 0,     // Error detecting input file
    kCompute = 1,         // Error computing diagnostics
    kMemory = 2,          // Error allocating memory
    kDetectionFailed = 3, // warning: Automatic detection failed. The file will be tried to be read
                          // as a Tovane DORIS
    kRecords = 4,         // Error getting OSVs for diagnostics from input files
    kCount
};
} // namespace orbit_file_diagnostics

} // namespace kelvo::kd

#endif
