/* Function IDs and error codes of the zone-visibility computation. */
#ifndef KV_ZONE_VIS_IDS_H
#define KV_ZONE_VIS_IDS_H

namespace kelvo::kv {

namespace zone_vis_time { // kv_zone_vis_time, public index 0, three vector words
inline constexpr long kId = 7;
inline constexpr long kWords = 3;
enum Code : long {
    kZonePoints = 0,
    kOrbitId = 1,
    kOrbitType = 2,
    kMinDuration = 3,
    kProjection = 4,
    kSwathFlag = 5,
    kSwathIncompatible = 6,
    kSwathTemplate = 7,
    kSegmentsOfOrbit = 8, // parameter: the orbit
    kReadSwath = 9,       // parameter: the reader's text
    kSwathType = 10,
    kSwathMemory = 11,
    kStartNegative = 12,
    kReadOsf = 13,
    kStartBeforeFile = 14, // warning
    kStopAfterFile = 15,   // warning
    kStartAfterStop = 16,
    kOrbitInfoCall = 17,
    kCycleLength = 18,
    kOrbitalChange = 19, // warning
    kZoneIdEmpty = 20,
    kReadZone = 21,          // parameter: the reader's text
    kProjectionDefault = 22, // warning
    kZoneMemory = 23,
    kLatitude = 24,
    kEqualPoints = 25, // warning
    kRectAmbiguous = 26,
    kGnomAntipodal = 27,
    kPrecomputeIntersection = 28,
    kIntersection = 29,
    kGnomonic = 30,
    kSidesIntersect = 31,
    kSidesAligned = 32,
    kDiameter = 33,
    kSwathPole = 34,
    kNotConvex = 35,
    kInsideQuadrilateral = 36,
    kSortIntersections = 37,
    kSegmentsMemory = 38,
    kTooManySegments = 39,
    kCoverageMemory = 40,
    kCheckWarning = 41, // warning
    kCheckError = 42,
    kPointPoint = 43,
    kInitMode = 44,
    kStopAfterOrbitFile = 45, // warning
    kAnxLongitude = 46,
    kOrbitInfo = 47,
    kMultiPoint = 48,
    kPoint = 49,
    kCheckSegments = 50,
    kMergeSegments = 51,
    kMemory = 52,
    kSwathPos = 53,
    kPolygonInnerPoint = 54,
    kCompareChanges = 55, // warning
    kZoneConversion = 56,
    kNoZone = 57,
    kCloneZone = 58,
    kOutsideStf = 59,
    kPartlyOutsideStf = 60, // warning
    kMlstNonLinear = 61,    // warning
    kMlstValidity = 62,     // warning
    kGeostationary = 63,
    kDeprecated = 64, // warning
    kPrecise = 65,    // warning
    kCount
};
} // namespace zone_vis_time

namespace check_segments { // KV_Check_Visibility_Segments
inline constexpr long kId = 8;
enum Code : long {
    kNoOn = 0,
    kNoOff = 1,
    kOffBeforeFirstOn = 2, // warning
    kOnAfterLastOff = 3,   // warning
    kOffDeleted = 4,       // warning; parameter: the orbit
    kOnDeleted = 5,        // warning; parameter: the orbit
    kCount
};
} // namespace check_segments

} // namespace kelvo::kv

#endif
