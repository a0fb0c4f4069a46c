/* Function IDs and error codes of the station visibility. */
#ifndef KV_STATION_IDS_H
#define KV_STATION_IDS_H

namespace kelvo::kv {

namespace station_vis_time { // kv_station_vis_time, public index 1, two vector words
inline constexpr long kId = 13;
inline constexpr long kWords = 2;
enum Code : long {
    kOrbitId = 0,
    kInput = 1,
    kOrbitType = 2,
    kInitMode = 3,
    kStartRelToAbs = 4,
    kStopRelToAbs = 5,
    kReadOsf = 6,
    kSwathFlag = 7,
    kReadSwath = 8, // parameter: the reader's text
    kSwathType = 9,
    kSwathIncompatible = 10,
    kStartOutsideOsf = 11, // warning
    kStopOutsideOsf = 12,  // warning
    kStopBeforeStart = 13,
    kOrbitInfo = 14,
    kOrbitalChange = 15,  // warning
    kMemoryOverload = 16, // reported at bit 17
    kMemory = 17,         // reported at bit 16
    kReferenceSwath = 18,
    kReadMask = 19, // parameter: the reader's text
    kMaskToZone = 20,
    kZoneVisTime = 21,
    kRefine = 22,
    kAccuracy = 23, // warning; parameter: the orbit
    kSegmentsMemory = 24,
    kZeroDoppler = 25,
    kLongSegment = 26, // warning
    kAbsToRel = 27,
    kMaskType = 28,     // parameter: the file
    kNoSpacecraft = 29, // parameter: the file
    kZoneConversion = 30,
    kOutsideStf = 31,
    kPartlyOutsideStf = 32, // warning
    kMlstNonLinear = 33,    // warning
    kMlstValidity = 34,     // warning
    kGeostationary = 35,
    kDeprecated = 36, // warning
    kPrecise = 37,    // warning
    kCount
};
} // namespace station_vis_time

namespace call_stavis { // kv_call_stavis (the pass refinement; only its texts are here)
inline constexpr long kId = 16;
enum Code : long {
    kOrbitId = 0,
    kOrbitInfo = 1,
    kStateVector = 2,
    kPropagator = 3,
    kQuasiFixed = 4,
    kRefine = 5,
    kOsv = 6,
    kAccuracy = 7, // warning; parameter: the orbit
    kCount
};
} // namespace call_stavis

} // namespace kelvo::kv

#endif
