/* Function IDs and error codes of the orbit-to-time conversion. */
#ifndef KO_ORBIT_TIME_IDS_H
#define KO_ORBIT_TIME_IDS_H

namespace kelvo::ko {

namespace orbit_to_time { // ko_orbit_to_time
inline constexpr long kId = 51;
enum Code : long {
    kWrongTimeRef = 0,
    kNegativeOrbit,
    kNotInit,
    kBeyondPeriod, // orbit scenario: offset past the nodal period
    kBeforeFirstChange,
    kNegativeSeconds,
    kMicrosecondsRange,
    kComputeTime, // any other failure of a step, and modes with no step
    kTimeTransformation,
    kGeoSatellite,
    kNoOrbitInfo, // SP3 lists
    kCount
};
} // namespace orbit_to_time

namespace orbit_to_time_osf { // KO_Orbit_to_time_OSF
inline constexpr long kId = 52;
enum Code : long {
    kNotOsf = 0,
    kBeforeFirstChange,
    kBeyondPeriod,
    kNearPeriod, // warning: the next ANX is taken
    kAnxTime,
    kCount
};
} // namespace orbit_to_time_osf

namespace orbit_to_time_pof { // KO_Orbit_to_time_POF
inline constexpr long kId = 53;
enum Code : long { kBeforeFirstOsv = 0, kAfterLastOsv, kInitAnx, kCount };
} // namespace orbit_to_time_pof

namespace orbit_to_time_rof { // KO_Orbit_to_time_ROF
inline constexpr long kId = 54;
enum Code : long {
    kBeforeFirstOsv = 0,
    kAfterLastOsv,
    kBeyondDuration, // warning
    kCount
};
} // namespace orbit_to_time_rof

namespace orbit_to_time_precise { // KO_Orbit_to_time_Propag_Precise
inline constexpr long kId = 56;
enum Code : long { kNotPrecise = 0, kTimeTransformation, kGetAnx, kNoOsv, kCount };
} // namespace orbit_to_time_precise

} // namespace kelvo::ko

#endif
