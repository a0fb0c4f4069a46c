/* Function IDs and error codes of the orbit initialisation from orbit files. */
#ifndef KO_INIT_FILE_IDS_H
#define KO_INIT_FILE_IDS_H

namespace kelvo::ko {

namespace orbit_init_file { // ko_orbit_init_file
inline constexpr long kId = 11;
enum Code : long {
    kWrongSatId = 0,
    kGeoSatellite,
    kWrongInputFlag, // time reference, mode, file list, or no loader for the mode
    kTimeIdNotInit,
    kOrbitIdInit,
    kMemory,
    kDetectFiles,
    kReadOsf,
    kWrongTime,
    kDoris,
    kTimeConversion, // the validity could not be had in the caller's reference
    kReadFiles,
    kNoDataInRange, // an interpolated list of 0 or 1 state vector
    kAnxData,
    kOrbitNumber,
    kPropagInit,
    kInterpolInit,
    kAnxWarnings,      // warning
    kDorisWarnings,    // warning
    kReadListWarnings, // warning; kept for the table, not raised
    kTimeCorrDiffer,   // warning: the files' time correlations differ from the time id's
    kTimeCorrOverride, // warning: the state vectors' times are rewritten from the time id
    kTimeCorrRewrite,  // the rewriting failed
    kDiscontinuity,    // warning
    kGeoTle,           // warning: SGP4 for a geostationary satellite
    kTlePeriod,        // TLE mode with a period between 200 and 250 min
    kReadOsfChange,
    kOrbitChange,
    kDorisSatId,   // warning
    kDorisNoOrbit, // warning
    kDiagnostics,  // the diagnostics of the list failed
    kGaps,         // warning
    kBackOrRepeat, // warning
    kOrbitNumbers, // warning
    kMeoSpacing,   // warning
    kCount
};
} // namespace orbit_init_file

namespace check_inputs { // KO_Check_inputs
inline constexpr long kId = 125;
enum Code : long {
    kWrongSatId = 0,
    kWrongInputFlag,
    kTimeIdNotInit,
    kOrbitIdInit,
    kMemory,
    kCount
};
} // namespace check_inputs

namespace check_orbit_file_mode { // KO_Check_orbit_file_mode
inline constexpr long kId = 126;
enum Code : long { kDetectFiles = 0, kCount };
} // namespace check_orbit_file_mode

namespace check_times { // KO_Check_times
inline constexpr long kId = 127;
enum Code : long { kTimeConversion = 0, kWrongTime, kCount };
} // namespace check_times

namespace change_to_ef { // KO_Change_to_EF
inline constexpr long kId = 128;
enum Code : long { kFrameChange = 0, kCount };
} // namespace change_to_ef

} // namespace kelvo::ko

#endif
