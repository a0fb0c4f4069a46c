/* Function IDs and error codes of the time-to-orbit conversion. The
 * two-line-element step (ID 61) keeps its codes with the element-set code. */
#ifndef KO_TIME_TO_ORBIT_IDS_H
#define KO_TIME_TO_ORBIT_IDS_H

namespace kelvo::ko {

namespace time_to_orbit { // ko_time_to_orbit
inline constexpr long kId = 57;
enum Code : long {
    kWrongTimeRef = 0,
    kNotInit,
    kTimeRange,
    kBeforeFirstAnx, // orbit scenario: before the first orbital change
    kComputeOrbit,   // any other failure of a step
    kNoStep,         // orbit mode without orbit numbering
    kBeforeFirstOsv, // warning: predicted list
    kAfterLastOsv,   // warning: predicted list
    kWithWarnings,   // warning: predicted list, other warnings
    kGeoSatellite,
    kNoOrbitInfo,   // SP3 lists
    kTleOverOneDay, // warning without a bit in the error word
    kCount
};
} // namespace time_to_orbit

namespace time_to_orbit_osf { // KO_Time_to_orbit_OSF
inline constexpr long kId = 58;
enum Code : long { kNotOsf = 0, kTimeTransformation, kBeforeFirstAnx, kAnxTime, kCount };
} // namespace time_to_orbit_osf

namespace time_to_orbit_pof { // KO_Time_to_orbit_POF
inline constexpr long kId = 59;
enum Code : long {
    kTimeTransformation = 0,
    kNotPof,
    kInitAnx,
    kBeforeFirstOsv, // warning
    kAfterLastOsv,   // warning
    kCount
};
} // namespace time_to_orbit_pof

namespace time_to_orbit_rof { // KO_Time_to_orbit_ROF
inline constexpr long kId = 60;
enum Code : long { kTimeTransformation = 0, kOutOfRange, kCount };
} // namespace time_to_orbit_rof

namespace time_to_orbit_precise { // KO_Time_to_orbit_Propag_Precise
inline constexpr long kId = 62;
enum Code : long { kNotPrecise = 0, kTimeTransformation, kGetAnx, kNoOsv, kCount };
} // namespace time_to_orbit_precise

} // namespace kelvo::ko

#endif
